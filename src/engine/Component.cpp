#include "engine/Component.h"

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/Step.h"
#include "services/Log.h"

namespace engine {

Component::Component(Component const& other)
    : Tracked(other)
{
}

Component::~Component()
{
    if (!m_steps.empty()) {
        if (auto* engine = Engine::current_or_null())
            engine->steps().stop_all(*this);
    }
}

void Component::start_step(Step step)
{
    if (m_in_create && !m_enabled && !ended()) {
        m_held_steps.push_back(std::move(step));
        return;
    }
    if (!m_enabled || !m_object) {
        services::Log::warn("engine", "{0}: a delayed step cannot start while the component is not running", type_name());
        return;
    }
    Engine::current().steps().start(*this, std::move(step));
}

void Component::stop_all_steps()
{
    m_held_steps.clear();
    if (auto* engine = Engine::current_or_null())
        engine->steps().stop_all(*this);
}

}
