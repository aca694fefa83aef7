#pragma once

#include "engine/Component.h"
#include "engine/Weak.h"

namespace ui {
class Button;
}

namespace game {

class SearchableDropDown;

// The name under a lineup shirt: once the slot is settled (its button no
// longer interactable) the label on this object shows what the slot's picker
// holds, and keeps it.
class SlotCaption : public engine::Component {
    FQ_COMPONENT(SlotCaption)
public:
    engine::Weak<SearchableDropDown> picker;
    engine::Weak<ui::Button> slot;

protected:
    void on_frame(float) override;
};

}
