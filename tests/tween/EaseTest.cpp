#include "tween/Ease.h"

#include <gtest/gtest.h>

#include <cmath>

using tween::apply_ease;
using tween::Ease;

namespace {

constexpr Ease all_eases[] = { Ease::Default, Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::InOutQuad,
    Ease::InCubic, Ease::OutCubic, Ease::InOutCubic, Ease::InCirc, Ease::OutCirc, Ease::InOutCirc,
    Ease::InSine, Ease::OutSine, Ease::InOutSine, Ease::InBack, Ease::OutBack, Ease::InOutBack,
    Ease::InElastic, Ease::OutElastic, Ease::InOutElastic, Ease::InBounce, Ease::OutBounce,
    Ease::InOutBounce };

TEST(Ease, EveryCurveStartsAtZeroEndsAtOneAndIsContinuousNearTheEnds)
{
    for (Ease e : all_eases) {
        SCOPED_TRACE(static_cast<int>(e));
        EXPECT_EQ(apply_ease(e, 0.0f), 0.0f);
        EXPECT_EQ(apply_ease(e, 1.0f), 1.0f);
        // Out of range input is clamped, not extrapolated.
        EXPECT_EQ(apply_ease(e, -0.5f), 0.0f);
        EXPECT_EQ(apply_ease(e, 1.5f), 1.0f);
        // No jump at the pinned ends: the formula itself lands there (the circle
        // curves are steep there, hence the very small step).
        EXPECT_NEAR(apply_ease(e, 1e-6f), 0.0f, 0.01f);
        EXPECT_NEAR(apply_ease(e, 1 - 1e-6f), 1.0f, 0.01f);
        // Midpoints stay finite and within the overshoot any curve allows.
        for (float t = 0.05f; t < 1; t += 0.05f) {
            float v = apply_ease(e, t);
            EXPECT_TRUE(std::isfinite(v));
            EXPECT_GT(v, -0.5f);
            EXPECT_LT(v, 1.5f);
        }
    }
}

TEST(Ease, KnownMidpoints)
{
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    Case const cases[] = {
        { Ease::Linear, 0.3f, 0.3f },
        { Ease::InQuad, 0.5f, 0.25f },
        { Ease::OutQuad, 0.5f, 0.75f },
        { Ease::Default, 0.5f, 0.75f }, // our default is OutQuad
        { Ease::InOutQuad, 0.25f, 0.125f },
        { Ease::InOutQuad, 0.5f, 0.5f },
        { Ease::InCubic, 0.5f, 0.125f },
        { Ease::OutCubic, 0.5f, 0.875f },
        { Ease::InOutCubic, 0.5f, 0.5f },
        { Ease::InSine, 0.5f, 1 - std::sqrt(0.5f) },
        { Ease::OutSine, 0.5f, std::sqrt(0.5f) },
        { Ease::InOutSine, 0.5f, 0.5f },
        { Ease::InCirc, 0.6f, 0.2f },
        { Ease::OutCirc, 0.4f, 0.8f },
        { Ease::InOutBounce, 0.5f, 0.5f },
        { Ease::OutBounce, 1 / 2.75f, 1.0f }, // first landing
        { Ease::InElastic, 0.5f, -0.015625f },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        EXPECT_NEAR(apply_ease(c.ease, c.t), c.expected, 1e-5f);
    }
}

TEST(Ease, ShapesOfTheSpecialCurves)
{
    // Back curves dip below zero / overshoot past one.
    EXPECT_LT(apply_ease(Ease::InBack, 0.2f), 0.0f);
    EXPECT_GT(apply_ease(Ease::OutBack, 0.8f), 1.0f);
    EXPECT_GT(apply_ease(Ease::OutElastic, 0.1f), 1.0f);
    // In curves mirror Out curves.
    for (float t = 0.1f; t < 1; t += 0.1f) {
        EXPECT_NEAR(apply_ease(Ease::InBounce, t), 1 - apply_ease(Ease::OutBounce, 1 - t), 1e-5f);
        EXPECT_NEAR(apply_ease(Ease::InCubic, t), 1 - apply_ease(Ease::OutCubic, 1 - t), 1e-5f);
    }
    // The last hop of OutBounce climbs steadily to one, never past it.
    float previous = apply_ease(Ease::OutBounce, 2.625f / 2.75f);
    for (float t = 2.625f / 2.75f + 0.001f; t <= 1.0f; t += 0.001f) {
        float v = apply_ease(Ease::OutBounce, t);
        EXPECT_GE(v, previous - 1e-6f);
        EXPECT_LE(v, 1.0f);
        previous = v;
    }
    // Plain curves are monotone all the way.
    for (Ease e : { Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::InOutCubic, Ease::InOutCirc, Ease::InOutSine }) {
        float last = 0;
        for (float t = 0.01f; t <= 1.0f; t += 0.01f) {
            float v = apply_ease(e, t);
            EXPECT_GE(v, last - 1e-6f) << static_cast<int>(e);
            last = v;
        }
    }
}

}
