#pragma once

#include "engine/Math.h"
#include "tween/Tween.h"

#include <functional>

namespace tween {

// The offset of a punch at progress t (0..1): a swing toward +amount first,
// `vibrato` full oscillations over the whole punch (at least one), each
// back-swing past the start scaled by `elasticity` (0: never past the start
// the other way, 1: as far as the forward swing), all decaying to nothing.
// Exactly zero at t = 0 and t >= 1. Never further than `amount` on any axis.
engine::Vec3 punch_offset(engine::Vec3 amount, float t, int vibrato, float elasticity);

// A tween that punches the value read by `get` around wherever it is when the
// tween starts, and puts it back there exactly at the end. Linear ease.
Tween punch(std::function<engine::Vec3()> get, std::function<void(engine::Vec3)> set,
    engine::Vec3 amount, float duration, int vibrato, float elasticity);

}
