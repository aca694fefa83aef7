#include "ui/Control.h"

#include "engine/SceneObject.h"
#include "ui/Group.h"

namespace ui {

bool Control::interactable_in_tree() const
{
    if (!m_interactable)
        return false;
    for (auto const* o = &object(); o; o = o->parent()) {
        if (auto* g = o->get<Group>(); g && !g->interactable())
            return false;
    }
    return true;
}

}
