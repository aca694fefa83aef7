#pragma once

#include <atomic>
#include <memory>
#include <string>

namespace engine {

// The handle of a background scene load.
//   progress(): 0 to 0.9 while the scene is built (real build work), then
//               held at 0.9 until activation is allowed, 1 once switched in.
//   done():     true once the new scene has been switched in on the main thread.
// A load that failed to build reports failed() and never becomes done.
//   cancelled(): a later explicit load (Engine::load_scene) replaced this one
//               before it was switched in; it never becomes done.
class SceneLoad {
public:
    virtual ~SceneLoad() = default;
    virtual float progress() const = 0;
    virtual bool done() const = 0;
    virtual bool failed() const = 0;
    virtual void allow_activation() = 0;
    virtual bool activation_allowed() const = 0;
    virtual bool cancelled() const { return false; }
};

}
