#pragma once

namespace tween {

// Shapes of progress over time. Every curve maps 0 to 0 and 1 to 1; the Back
// and Elastic curves leave the 0..1 range in between.
//
// Default is our house ease: OutQuad (fast start, gentle landing). Tweens are
// made with Default unless told otherwise; the shape tweens (punch, shake,
// typewriter) use Linear because their own shape already carries the motion.
enum class Ease {
    Default,
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InCirc,
    OutCirc,
    InOutCirc,
    InSine,
    OutSine,
    InOutSine,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// Eased progress for linear progress t. t is clamped to 0..1 first, and the
// ends are exact: apply_ease(e, 0) == 0 and apply_ease(e, 1) == 1.
float apply_ease(Ease, float t);

}
