#pragma once

#include "services/Result.h"

#include <filesystem>

namespace engine {
class Engine;
}
namespace ui {
class InputRouter;
}

namespace frontend {

// What runs the game's frames for a player or a script: the desktop window
// and the headless runner are two implementations of this one interface.
class Frontend {
public:
    virtual ~Frontend() = default;
    // Feeds pending input into the router; false once the player closed the window.
    virtual bool pump_input(ui::InputRouter&) = 0;
    // Draws the current frame.
    virtual void present(engine::Engine&) = 0;
    // Writes the last presented frame as a PNG.
    virtual services::Result<void> screenshot(std::filesystem::path const&) = 0;
    // Seconds since the last frame (fixed for headless runs).
    virtual float frame_delta() = 0;
    virtual bool headless() const = 0;
};

}
