#include "game/wordguess/AnswerReveal.h"

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "game/wordguess/gamedata.h"
#include "ui/Label.h"

namespace game {

void AnswerReveal::on_enable()
{
    auto* data = engine::Engine::current().find_first<gamedata>();
    auto* label = object().find_in_subtree<ui::Label>();
    if (!data || !label)
        return;
    std::string word = data->GetWord();
    // The lists hold plain letters; only ASCII needs raising for display.
    for (auto& c : word) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    label->set_text(word);
}

}
