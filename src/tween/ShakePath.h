#pragma once

#include "engine/Math.h"
#include "tween/Tween.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace tween {

// Harmonic: each swing heads back roughly the way the last one came, turned
// by at most `randomness` degrees, and moves smoothly. Random: every swing
// heads anywhere.
enum class ShakeMode { Harmonic, Random };

struct ShakeSettings {
    engine::Vec3 strength { 1, 1, 1 }; // furthest offset on each axis
    int vibrato { 10 };                // swings over the whole shake
    float randomness { 90 };           // degrees, 0..180
    bool snapping { false };           // round offsets to whole units
    bool fade_out { true };            // swings shrink toward the end
    ShakeMode mode { ShakeMode::Harmonic };
};

// The path of a shake: offsets from the start value, drawn once from a random
// source of uniform floats in [0, 1). The path starts and ends at zero and
// never leaves the strength box (with snapping, by at most the half unit the
// rounding adds).
class ShakePath {
public:
    ShakePath(ShakeSettings const&, std::function<float()> const& random);

    // The offset at progress t (0..1); exactly zero at t = 0 and t >= 1.
    engine::Vec3 offset(float t) const;

private:
    std::vector<engine::Vec3> m_points; // the turning points, zero at both ends
    bool m_smooth { true };
    bool m_snapping { false };
};

// The source shakes draw from when not given one: a generator of the tween
// layer, seeded here so a run can be reproduced.
void set_shake_seed(uint32_t seed);
float shake_random();

// A tween that shakes the value read by `get` around wherever it is when the
// tween starts, and puts it back there exactly at the end. Linear ease. An
// empty `random` uses shake_random().
Tween shake(std::function<engine::Vec3()> get, std::function<void(engine::Vec3)> set,
    float duration, ShakeSettings const&, std::function<float()> random = {});

}
