#include "game/lineup/SlotCaption.h"

#include "engine/SceneObject.h"
#include "game/lineup/SearchableDropDown.h"
#include "ui/Button.h"
#include "ui/Label.h"

namespace game {

void SlotCaption::on_frame(float)
{
    auto* label = object().get<ui::Label>();
    auto* p = picker.get();
    auto* b = slot.get();
    if (!label || !p || !b || b->interactable() || !label->text().empty())
        return;
    label->set_text(p->GetValue());
}

}
