#pragma once

#include "engine/Math.h"
#include "engine/Weak.h"
#include "tween/Tween.h"
#include "tween/TweenRunner.h"

#include <cmath>

namespace tween_test {

constexpr float frame = 1.0f / 60;

// Runner tests without an engine: nothing to own their tweens.
inline engine::Owner const unowned = engine::Owner::engine_lifetime();

// A stand-in for a UI thing: a few values to animate and a lifeline.
struct Swatch : engine::Tracked {
    engine::Color color { engine::Color::white() };
    engine::Vec3 scale { 1, 1, 1 };
    engine::Vec3 position { 0, 0, 0 };
    int writes { 0 };

    tween::Tween fade(engine::Color to, float duration)
    {
        return tween::Tween::animate([this] { return color; },
            [this](engine::Color c) { color = c; ++writes; }, to, duration)
            .set_target(*this);
    }
    tween::Tween scale_y(float to, float duration)
    {
        return tween::Tween::animate([this] { return scale.y; },
            [this](float y) { scale.y = y; ++writes; }, to, duration)
            .set_target(*this);
    }
};

// Runs whole frames of game and real time until `seconds` have passed.
inline void run_for(tween::TweenRunner& runner, float seconds)
{
    int frames = static_cast<int>(std::lround(seconds / frame));
    for (int i = 0; i < frames; ++i)
        runner.update(frame, frame);
}

inline bool near(engine::Color a, engine::Color b, float eps = 1e-5f)
{
    return std::abs(a.r - b.r) < eps && std::abs(a.g - b.g) < eps && std::abs(a.b - b.b) < eps
        && std::abs(a.a - b.a) < eps;
}

}
