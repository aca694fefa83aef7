#pragma once

namespace engine {

// The engine's clocks. Game time advances by the frame's real delta times the
// time scale (0 pauses it); real time ignores the scale.
struct Time {
    double game { 0 };
    double real { 0 };
    float delta { 0 };      // game seconds of the current frame
    float real_delta { 0 }; // real seconds of the current frame
    float scale { 1 };
    unsigned long long frame { 0 };

    static constexpr float physics_step = 1.0f / 50.0f;
    // A long frame is caught up with at most this many physics ticks.
    static constexpr int max_physics_catch_up = 25;
};

}
