#pragma once

#include "engine/Math.h"
#include "tween/ShakePath.h"
#include "tween/Tween.h"

#include <string>

namespace engine {
class SceneObject;
}
namespace ui {
class Image;
class Label;
}

// Ready-made tweens for scene objects and UI elements.
//
// Each returns a Tween to configure (ease, delay, on_complete) and then hand
// to the runner (with its owner, usually the component asking) or to a
// Sequence:
//
//     tween::runner().add(*this, tween::fade_alpha(image, 0, 0.5f).set_delay(1));
//
// The element is the tween's target: the tween ends without touching it once
// the element is gone, and runner().kill(&image) / runner().complete(&image)
// find it (for object tweens, the SceneObject's address).
//
// Positions are the rect's anchored position in layout units, y growing down;
// punch and shake move x and y and ignore z.
namespace tween {

Tween fade_color(ui::Image&, engine::Color to, float duration);
Tween fade_alpha(ui::Image&, float to, float duration);
Tween fade_color(ui::Label&, engine::Color to, float duration);
Tween fade_alpha(ui::Label&, float to, float duration);

Tween scale_to(engine::SceneObject&, engine::Vec3 to, float duration);
Tween scale_y_to(engine::SceneObject&, float to, float duration);
Tween move_to(engine::SceneObject&, engine::Vec2 to, float duration);
Tween move_to_scene_position(engine::SceneObject&, engine::Vec2 to, float duration);

// Back to the scale or position the object had when the punch started.
Tween punch_scale(engine::SceneObject&, engine::Vec3 amount, float duration, int vibrato = 10,
    float elasticity = 1);
Tween punch_position(engine::SceneObject&, engine::Vec3 amount, float duration, int vibrato = 10,
    float elasticity = 1);
// Draws from shake_random() (see set_shake_seed) when the tween is made.
Tween shake_position(engine::SceneObject&, float duration, engine::Vec3 strength, int vibrato = 10,
    float randomness = 90, bool snapping = false, bool fade_out = true,
    ShakeMode mode = ShakeMode::Harmonic);

// Reveals `full` on the label over the duration (see Typewriter.h).
Tween typewrite(ui::Label&, std::string full, float duration);

}
