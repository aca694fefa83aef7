#pragma once

#include "engine/Component.h"
#include "engine/Weak.h"

namespace game {

class group;
class hroufControl;

// The keyboard controller: counts the letters of the current row and
// forwards keys to the guess board. Letter keys lie below it.
class control : public engine::Component {
    FQ_COMPONENT(control)
public:
    // The number of cells in a row; set by the scene.
    int MaxValues { 5 };

    // A letter key's tap: accepted while fewer than MaxValues letters are in.
    void EnterLetter(hroufControl* key);
    // The delete key: nothing on an empty row.
    void RemoveLast();
    // The enter key: an accepted guess is evaluated and the count restarts.
    void CheckAnswer();

    int values_entered() const { return _valuesEntered; }

protected:
    void on_create() override;

private:
    engine::Weak<group> _gameField;
    int _valuesEntered { 0 };
};

}
