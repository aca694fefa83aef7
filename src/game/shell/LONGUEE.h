#pragma once

#include "engine/Component.h"
#include "engine/Weak.h"

namespace ui {
class Dropdown;
}

namespace game {

// The language list. When the scene starts it waits (a delayed step) until
// the localisation service is ready, then fills `dropdown` with one option
// per language in the service's order, shows the selected one, and only
// then listens for picks, so filling the list selects nothing.
class LONGUEE : public engine::Component {
    FQ_COMPONENT(LONGUEE)
public:
    // Set by the scene.
    engine::Weak<ui::Dropdown> dropdown;

    // Makes the language at that position the selected one.
    void LocaleSelected(int index);

protected:
    void on_start() override;

private:
    engine::Step fill();
};

}
