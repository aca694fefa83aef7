#pragma once

#include "engine/Step.h"
#include "engine/Weak.h"

#include <memory>
#include <string_view>
#include <vector>

namespace engine {

class Engine;
class SceneObject;
struct StepRecord;

// Behaviour attached to a scene object. The engine calls the hooks at fixed
// moments:
//
//   on_create   once, the first time the object is shown in a live scene. When
//               several objects become shown together (a scene switched in, a
//               panel shown, a clone attached) every on_create of the batch
//               runs before any on_start.
//   on_enable   after on_create, and whenever the object is shown again.
//   on_start    once, at the beginning of the next frame after creation, before
//               the component's first on_frame.
//   on_physics  at a fixed 50 per second of game time (several calls after a
//               long frame, none while time is paused).
//   on_frame    every frame while shown.
//   on_disable  when the object stops being shown (own flag or a parent's);
//               every delayed step of the component ends here.
//   on_destroy  when the object is removed or its scene ends.
//
// A hidden object's components get no ticks. Constructors only set fields:
// scenes may be built off the main thread, so any work that touches the
// engine belongs in on_create.
class Component : public Tracked {
public:
    Component() = default;
    // Copies carry settings only, never lifecycle state (used by cloning).
    Component(Component const&);
    Component& operator=(Component const&) = delete;
    virtual ~Component();

    virtual std::unique_ptr<Component> clone() const = 0;
    virtual std::string_view type_name() const = 0;

    SceneObject& object() const { return *m_object; }
    bool created() const { return m_created; }
    bool started() const { return m_started; }
    bool enabled() const { return m_enabled; }
    // How many times the component has begun running (been enabled).
    unsigned run_count() const { return m_run_count; }
    // Destroyed, or its object waits for removal: it will not run again.
    bool ended() const { return m_destroyed || m_leaving; }

    // Delayed steps owned by this component. A step runs at once up to its
    // first wait; it ends when it returns, when stop_all_steps() is called,
    // when the object is hidden and when the component is destroyed.
    //
    // Started from on_create, a step is held until the component begins
    // running and starts right after on_enable (before on_start); it is
    // dropped unstarted if the component ends first. Started at any other
    // time while the component is not running, it is refused with a log line.
    void start_step(Step);
    void stop_all_steps();
    size_t running_steps() const { return m_steps.size(); }

protected:
    virtual void on_create() { }
    virtual void on_enable() { }
    virtual void on_start() { }
    virtual void on_physics(float) { }
    virtual void on_frame(float) { }
    virtual void on_disable() { }
    virtual void on_destroy() { }

private:
    friend class SceneObject;
    friend class Engine;
    friend class StepScheduler;

    SceneObject* m_object { nullptr };
    bool m_created { false };
    bool m_started { false };
    bool m_enabled { false };
    bool m_destroyed { false };
    bool m_leaving { false }; // its object waits for removal
    bool m_in_create { false }; // on_create is running
    unsigned m_run_count { 0 };
    std::vector<StepRecord*> m_steps;
    std::vector<Step> m_held_steps; // started in on_create, wait for the run
};

}

// Declares the clone and the type name of a component class.
#define FQ_COMPONENT(Type)                                                 \
public:                                                                    \
    std::unique_ptr<engine::Component> clone() const override              \
    {                                                                      \
        return std::make_unique<Type>(*this);                              \
    }                                                                      \
    static constexpr std::string_view static_type_name() { return #Type; } \
    std::string_view type_name() const override { return #Type; }
