#include "engine/Owner.h"

#include "engine/Component.h"
#include "engine/SceneObject.h"

namespace engine {

Owner::Owner(Component const& component)
    : m_component(&component)
    // A component not running yet (still in on_create, or hidden) hands out
    // owners for the run it is about to begin.
    , m_run(component.enabled() ? component.run_count() : component.run_count() + 1)
    , m_component_bound(true)
{
}

Owner::Owner(SceneObject const& object)
    : m_object(&object)
    , m_object_bound(true)
{
}

bool Owner::gone() const
{
    if (m_component_bound) {
        auto const* c = m_component.get();
        return !c || c->ended();
    }
    if (m_object_bound) {
        auto const* o = m_object.get();
        return !o || o->removal_pending() || !o->scene();
    }
    return false;
}

bool Owner::running() const
{
    if (gone())
        return false;
    if (m_component_bound) {
        auto const* c = m_component.get();
        return c->enabled() && c->run_count() == m_run;
    }
    if (m_object_bound)
        return m_object.get()->shown_in_tree();
    return true;
}

}
