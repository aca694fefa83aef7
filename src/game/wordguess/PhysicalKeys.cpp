#include "game/wordguess/PhysicalKeys.h"

#include "engine/SceneObject.h"
#include "engine/Weak.h"
#include "game/wordguess/control.h"
#include "game/wordguess/hroufControl.h"
#include "ui/InputRouter.h"
#include "ui/Utf8.h"

namespace game {

void PhysicalKeys::on_enable()
{
    auto* router = ui::InputRouter::active();
    if (!router || m_listener != 0)
        return;
    engine::Weak<PhysicalKeys> self(this);
    m_listener = router->on_key.add([self](std::string const& name) {
        if (auto* keys = self.get())
            keys->handle_key(name);
    });
}

void PhysicalKeys::on_disable()
{
    if (auto* router = ui::InputRouter::active(); router && m_listener != 0)
        router->on_key.remove(m_listener);
    m_listener = 0;
}

void PhysicalKeys::handle_key(std::string const& name)
{
    auto* controller = object().find_above<control>();
    if (!controller)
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
