#include "game/wordguess/PhysicalKeys.h"

#include "engine/SceneObject.h"
#include "game/wordguess/control.h"
#include "game/wordguess/hroufControl.h"
#include "ui/InputRouter.h"
#include "ui/Utf8.h"

namespace game {

bool PhysicalKeys::covered() const
{
    auto* router = ui::InputRouter::active();
    if (!router)
        return false;
    auto const* top = router->element_at(object().rect().scene_box().center());
    for (auto const* o = top; o; o = o->parent()) {
        if (o == &object())
            return false;
    }
    return top != nullptr;
}

void PhysicalKeys::handle_key(std::string const& name)
{
    auto* controller = object().find_above<control>();
    if (!controller || covered())
        return;
    if (name == "Return") {
        controller->CheckAnswer();
        return;
    }
    if (name == "BackSpace") {
        controller->RemoveLast();
        return;
    }
    if (ui::utf8_length(name) != 1)
        return;
    auto letter = ui::utf8_lower(name);
    for (auto* key : object().all_in_subtree<hroufControl>()) {
        if (key->GetLetter() == letter) {
            key->EnterLetter();
            return;
        }
    }
}

}
