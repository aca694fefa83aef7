#pragma once

#include <functional>

namespace services {

// The game-wide audio pause flag (set while the game is paused or the
// window is in the background). A sound back end follows it through the
// change callback. Safe to use from any thread.
class Audio {
public:
    // Calls the change callback only when the flag actually changes.
    static void set_paused(bool);
    static bool paused();
    // Replaces the callback; an empty function removes it.
    static void set_on_paused_changed(std::function<void(bool paused)>);
};

}
