#pragma once

#include "engine/Weak.h"

namespace engine {

class Component;
class SceneObject;

// What a callback, tween or posted closure belongs to. Anything that runs
// later on the main thread names its owner, so that it never reaches into a
// component or object that has ended:
//
//   Owner(component)           the component; it ends with it and, for
//                              tweens, when it stops running (its object is
//                              hidden). Made while the component is still
//                              being created (in on_create), it belongs to
//                              the component's first run.
//   Owner(object)              the scene object; ends when it is removed or
//                              its scene ends and, for tweens, while it is
//                              not shown in the tree.
//   Owner::engine_lifetime()   nothing: lives as long as the engine. For
//                              services and tests, never for level code.
//
// Make an Owner on the main thread (before handing work to a worker); the
// checks are main-thread only as well.
class Owner {
public:
    Owner(Component const&);
    Owner(SceneObject const&);
    static Owner engine_lifetime() { return Owner(); }

    // The owner has ended: destroyed, removed (or waiting for removal), or its
    // scene is over. Never true for the engine-lifetime form.
    bool gone() const;
    // The owner is there and running: not gone, and for a component still in
    // the run it had when the owner was made, for an object shown in the tree.
    bool running() const;
    bool is_engine_lifetime() const { return !m_component_bound && !m_object_bound; }

private:
    Owner() = default;

    Weak<Component const> m_component;
    Weak<SceneObject const> m_object;
    unsigned m_run { 0 };
    bool m_component_bound { false };
    bool m_object_bound { false };
};

}
