#include "game/wordguess/control.h"

#include "engine/Engine.h"
#include "game/wordguess/group.h"

namespace game {

void control::on_create()
{
    _gameField = engine::Engine::current().find_first<group>();
}

void control::EnterLetter(hroufControl* key)
{
    auto* board = _gameField.get();
    if (!board || _valuesEntered >= MaxValues)
        return;
    board->EnterLetter(key);
    ++_valuesEntered;
}

void control::RemoveLast()
{
    auto* board = _gameField.get();
    if (!board || _valuesEntered == 0)
        return;
    board->RemoveLastLetter();
    --_valuesEntered;
}

void control::CheckAnswer()
{
    auto* board = _gameField.get();
    if (!board || !board->IsValidInput())
        return;
    board->CheckAnswer();
    _valuesEntered = 0;
}

}
