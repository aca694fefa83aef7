#include "TweenTestSupport.h"

#include "tween/Punch.h"
#include "tween/ShakePath.h"
#include "tween/Typewriter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

using namespace tween;
using namespace tween_test;
using engine::Vec3;

namespace {

Tween punch_of(Swatch& s, Vec3 amount, float duration, int vibrato, float elasticity)
{
    return punch([&s] { return s.position; }, [&s](Vec3 p) { s.position = p; }, amount, duration, vibrato,
        elasticity)
        .set_target(s);
}

TEST(Punch, SwingsForwardFirstStaysInBoundsAndReturnsExactly)
{
    struct Case {
        float elasticity;
        int vibrato;
    };
    for (Case c : { Case { 0.0f, 5 }, Case { 0.5f, 10 }, Case { 1.0f, 1 } }) {
        SCOPED_TRACE(c.elasticity);
        TweenRunner runner;
        Swatch s;
        Vec3 const start { 10.3f, -4.7f, 0.1f };
        Vec3 const amount { 20, -8, 0 };
        s.position = start;
        runner.add(unowned, punch_of(s, amount, 0.6f, c.vibrato, c.elasticity));
        float most_forward = 0;
        float most_back = 0;
        for (int i = 0; i < 36; ++i) {
            runner.update(frame, frame);
            // Progress along amount, as a share of it.
            float along = (s.position.x - start.x) / amount.x;
            EXPECT_NEAR((s.position.y - start.y) / amount.y, along, 1e-4f);
            if (i == 0) {
                EXPECT_GT(along, 0.0f) << "first swing heads toward +amount";
            }
            most_forward = std::max(most_forward, along);
            most_back = std::min(most_back, along);
        }
        EXPECT_LE(most_forward, 1.0f);
        EXPECT_GT(most_forward, 0.5f);
        EXPECT_GE(most_back, -c.elasticity - 1e-5f);
        if (c.elasticity > 0) {
            EXPECT_LT(most_back, -c.elasticity * 0.2f);
        }
        EXPECT_EQ(s.position, start);
        EXPECT_EQ(runner.size(), 0u);
    }
}

TEST(Punch, OffsetIsZeroAtTheEndsAndDecays)
{
    Vec3 const amount { 1, 1, 1 };
    EXPECT_EQ(punch_offset(amount, 0, 4, 1), Vec3 {});
    EXPECT_EQ(punch_offset(amount, 1, 4, 1), Vec3 {});
    // Same phase, later oscillation: smaller.
    EXPECT_GT(punch_offset(amount, 1.0f / 16, 4, 1).x, punch_offset(amount, 1.0f / 16 + 0.5f, 4, 1).x);
}

struct ShakeCase {
    ShakeMode mode;
    bool fade_out;
    float randomness;
};

class ShakeTest : public ::testing::TestWithParam<ShakeCase> { };

TEST_P(ShakeTest, StaysWithinStrengthAndEndsAtTheStartAfterThreeQuartersOfASecond)
{
    auto const param = GetParam();
    TweenRunner runner;
    Swatch s;
    Vec3 const start { 540, 960, 0 };
    Vec3 const strength { 30, 12, 0 };
    s.position = start;
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> uniform(0, 1);
    ShakeSettings settings;
    settings.strength = strength;
    settings.vibrato = 12;
    settings.randomness = param.randomness;
    settings.fade_out = param.fade_out;
    settings.mode = param.mode;
    Tween t = shake([&] { return s.position; }, [&](Vec3 p) { s.position = p; }, 0.75f, settings,
        [&] { return uniform(rng); });
    float ended_at = 0;
    int frames = 0;
    t.on_complete = [&] { ended_at = static_cast<float>(frames + 1) * frame; };
    runner.add(unowned, t);
    float widest = 0;
    for (; frames < 60; ++frames) {
        runner.update(frame, frame);
        Vec3 off = s.position - start;
        EXPECT_LE(std::abs(off.x), strength.x + 1e-3f);
        EXPECT_LE(std::abs(off.y), strength.y + 1e-3f);
        EXPECT_EQ(off.z, 0.0f);
        widest = std::max(widest, std::abs(off.x) / strength.x + std::abs(off.y) / strength.y);
    }
    EXPECT_GT(widest, 0.5f) << "it does shake";
    EXPECT_NEAR(ended_at, 0.75f, frame + 1e-4f);
    EXPECT_EQ(s.position, start);
}

INSTANTIATE_TEST_SUITE_P(Modes, ShakeTest,
    ::testing::Values(ShakeCase { ShakeMode::Harmonic, true, 90 }, ShakeCase { ShakeMode::Harmonic, false, 0 },
        ShakeCase { ShakeMode::Random, true, 180 }, ShakeCase { ShakeMode::Random, false, 45 }));

TEST(ShakePath, SameSeedSamePathAndHarmonicSwingsBack)
{
    ShakeSettings settings;
    settings.strength = { 10, 10, 0 };
    settings.vibrato = 8;
    settings.randomness = 0;
    set_shake_seed(42);
    ShakePath a(settings, {});
    set_shake_seed(42);
    ShakePath b(settings, {});
    for (float t = 0; t <= 1; t += 0.05f)
        EXPECT_EQ(a.offset(t), b.offset(t));
    // No randomness: every turning point is opposite the last one.
    float segments = 9; // eight swings and the way back
    Vec3 first = a.offset(1 / segments);
    Vec3 second = a.offset(2 / segments);
    EXPECT_LT(first.x * second.x + first.y * second.y, 0.0f);
    EXPECT_NEAR(std::atan2(first.y, first.x), std::atan2(-second.y, -second.x), 1e-3f);

    settings.snapping = true;
    ShakePath snapped(settings, {});
    for (float t = 0; t <= 1; t += 0.03f) {
        Vec3 o = snapped.offset(t);
        EXPECT_EQ(o.x, std::round(o.x));
        EXPECT_EQ(o.y, std::round(o.y));
    }
}

TEST(Typewriter, PrefixTable)
{
    struct Case {
        char const* full;
        size_t visible;
        char const* expected;
    };
    Case const cases[] = {
        { "Goal!", 0, "" },
        { "Goal!", 2, "Go" },
        { "Goal!", 5, "Goal!" },
        { "Goal!", 99, "Goal!" },
        // Tags come whole, as soon as the text before them shows.
        { "<b>Hi</b> there", 0, "<b>" },
        { "<b>Hi</b> there", 1, "<b>H" },
        { "<b>Hi</b> there", 2, "<b>Hi</b>" },
        { "<b>Hi</b> there", 3, "<b>Hi</b> " },
        { "A<color=#FF0000>red</color>", 1, "A<color=#FF0000>" },
        { "A<color=#FF0000>red</color>", 4, "A<color=#FF0000>red</color>" },
        { "<size=40><b>X</b></size>", 0, "<size=40><b>" },
        { "<size=40><b>X</b></size>", 1, "<size=40><b>X</b></size>" },
        // Multi-byte code points are never cut.
        { "Müller", 2, "Mü" },
        { "São Paulo", 3, "São" },
        { "日本代表", 2, "日本" },
        { "⚽<b>⚽</b>", 1, "⚽<b>" },
        { "😀x", 1, "😀" },
        // Not tags: plain text, counted.
        { "a < b", 3, "a <" },
        { "<3 goals", 2, "<3" },
        { "<b unfinished", 2, "<b" },
        { "x<>y", 2, "x<" },
        { "<x>y", 2, "<x" }, // labels show unknown tags as text
        { "<i>a</i><u>b</u>", 1, "<i>a</i><u>" },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(std::string(c.full) + " @ " + std::to_string(c.visible));
        EXPECT_EQ(typewriter_prefix(c.full, c.visible), c.expected);
    }
    EXPECT_EQ(visible_code_points("<b>Hi</b> São 😀"), 8u);
    EXPECT_EQ(visible_code_points("\xff\x80z"), 3u); // stray bytes count singly
}

TEST(Typewriter, TweenRevealsOverTheDurationAndOnlyWritesChanges)
{
    TweenRunner runner;
    std::vector<std::string> shown;
    runner.add(unowned, typewriter([&](std::string const& text) { shown.push_back(text); }, "<b>Olé</b>!", 1.0f));
    run_for(runner, 0.5f);
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back(), "<b>Ol");
    run_for(runner, 0.5f);
    EXPECT_EQ(shown, (std::vector<std::string> { "<b>", "<b>O", "<b>Ol", "<b>Olé</b>", "<b>Olé</b>!" }));
}

}
