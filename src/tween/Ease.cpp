#include "tween/Ease.h"

#include <cmath>
#include <numbers>

namespace tween {

namespace {

constexpr float pi = std::numbers::pi_v<float>;
// Overshoot of the Back curves: about 10% past the end.
constexpr float back_overshoot = 1.70158f;
constexpr float back_overshoot_in_out = back_overshoot * 1.525f;

float out_bounce(float t)
{
    // Four parabolic hops of shrinking height, the last landing at t = 1.
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1 / d)
        return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float in_elastic(float t)
{
    constexpr float c = 2 * pi / 3;
    return -std::pow(2.0f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * c);
}

float out_elastic(float t)
{
    constexpr float c = 2 * pi / 3;
    return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * c) + 1;
}

float in_out_elastic(float t)
{
    constexpr float c = 2 * pi / 4.5f;
    if (t < 0.5f)
        return -(std::pow(2.0f, 20 * t - 10) * std::sin((20 * t - 11.125f) * c)) / 2;
    return std::pow(2.0f, -20 * t + 10) * std::sin((20 * t - 11.125f) * c) / 2 + 1;
}

float curve(Ease ease, float t)
{
    switch (ease) {
    case Ease::Default:
    case Ease::OutQuad:
        return 1 - (1 - t) * (1 - t);
    case Ease::Linear:
        return t;
    case Ease::InQuad:
        return t * t;
    case Ease::InOutQuad:
        return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.0f) / 2;
    case Ease::InCubic:
        return t * t * t;
    case Ease::OutCubic:
        return 1 - std::pow(1 - t, 3.0f);
    case Ease::InOutCubic:
        return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.0f) / 2;
    case Ease::InCirc:
        return 1 - std::sqrt(1 - t * t);
    case Ease::OutCirc:
        return std::sqrt(1 - (t - 1) * (t - 1));
    case Ease::InOutCirc:
        return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2
                        : (std::sqrt(1 - std::pow(-2 * t + 2, 2.0f)) + 1) / 2;
    case Ease::InSine:
        return 1 - std::cos(t * pi / 2);
    case Ease::OutSine:
        return std::sin(t * pi / 2);
    case Ease::InOutSine:
        return -(std::cos(pi * t) - 1) / 2;
    case Ease::InBack:
        return (back_overshoot + 1) * t * t * t - back_overshoot * t * t;
    case Ease::OutBack: {
        float u = t - 1;
        return 1 + (back_overshoot + 1) * u * u * u + back_overshoot * u * u;
    }
    case Ease::InOutBack: {
        constexpr float c = back_overshoot_in_out;
        if (t < 0.5f)
            return (std::pow(2 * t, 2.0f) * ((c + 1) * 2 * t - c)) / 2;
        return (std::pow(2 * t - 2, 2.0f) * ((c + 1) * (t * 2 - 2) + c) + 2) / 2;
    }
    case Ease::InElastic:
        return in_elastic(t);
    case Ease::OutElastic:
        return out_elastic(t);
    case Ease::InOutElastic:
        return in_out_elastic(t);
    case Ease::InBounce:
        return 1 - out_bounce(1 - t);
    case Ease::OutBounce:
        return out_bounce(t);
    case Ease::InOutBounce:
        return t < 0.5f ? (1 - out_bounce(1 - 2 * t)) / 2 : (1 + out_bounce(2 * t - 1)) / 2;
    }
    return t;
}

}

float apply_ease(Ease ease, float t)
{
    // The formulas only come close to the ends in float; the ends are pinned
    // so a finished tween lands exactly on its value.
    if (!(t > 0))
        return 0;
    if (t >= 1)
        return 1;
    return curve(ease, t);
}

}
