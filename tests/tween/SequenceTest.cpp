#include "TweenTestSupport.h"

#include "tween/Sequence.h"
#include "tween/TweenRunner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace tween;
using namespace tween_test;
using engine::Color;

namespace {

Color const red { 1, 0, 0, 1 };
Color const blue { 0, 0, 1, 1 };
Color const green { 0, 1, 0, 1 };

// Drives a runner frame by frame and remembers when things happened.
struct Clock {
    TweenRunner runner;
    int frames { 0 };
    float now() const { return static_cast<float>(frames) * frame; }
    void step()
    {
        runner.update(frame, frame);
        ++frames;
    }
    void run(float seconds)
    {
        int target = frames + static_cast<int>(std::lround(seconds / frame));
        while (frames < target)
            step();
    }
};

// "Within a frame" of the intended moment.
void expect_at(float when, float expected)
{
    EXPECT_NEAR(when, expected, frame + 1e-4f);
}

TEST(Sequence, CellFlipsStaggeredByIndex)
{
    Clock clock;
    constexpr int cells = 4;
    Swatch cell[cells];
    float recoloured[cells] = {};
    float scale_at_recolour[cells] = {};
    float flipped[cells] = {};
    for (int i = 0; i < cells; ++i) {
        Sequence flip;
        flip.append(cell[i].scale_y(0, 0.15f));
        flip.append_callback([&, i] {
            cell[i].color = green;
            recoloured[i] = clock.now() + frame; // the frame being run
            scale_at_recolour[i] = cell[i].scale.y;
        });
        flip.append(cell[i].scale_y(1, 0.15f));
        flip.set_delay(static_cast<float>(i) * 0.3f);
        flip.on_complete = [&, i] { flipped[i] = clock.now() + frame; };
        EXPECT_FLOAT_EQ(flip.duration(), 0.3f);
        clock.runner.add(unowned, flip);
    }
    clock.run(cells * 0.3f + 0.1f);
    for (int i = 0; i < cells; ++i) {
        SCOPED_TRACE(i);
        expect_at(recoloured[i], static_cast<float>(i) * 0.3f + 0.15f);
        expect_at(flipped[i], static_cast<float>(i) * 0.3f + 0.3f);
        EXPECT_EQ(scale_at_recolour[i], 0.0f);
        EXPECT_EQ(cell[i].scale.y, 1.0f);
        EXPECT_EQ(cell[i].color, green);
    }
    EXPECT_EQ(clock.runner.size(), 0u);
}

Sequence key_fade(Swatch& s, Color to)
{
    Sequence seq;
    seq.append_interval(1.0f);
    seq.append(s.fade(to, 1.0f).set_ease(Ease::Linear));
    return seq;
}

TEST(Sequence, KeyFadeStartsFromTheValueAtOneSecond)
{
    Clock clock;
    Swatch key;
    clock.runner.add(unowned, key_fade(key, red));
    clock.run(0.5f);
    EXPECT_EQ(key.color, Color::white());
    key.color = green; // changed while the fade still waits
    clock.run(1.0f);
    EXPECT_TRUE(near(key.color, lerp(green, red, 0.5f), 0.02f));
    clock.run(0.5f);
    EXPECT_EQ(key.color, red);
}

TEST(Sequence, TwoKeyFadesOnOneImageTheLastStartedDecides)
{
    for (float offset : { 0.0f, 0.5f, 0.9f }) {
        SCOPED_TRACE(offset);
        Clock clock;
        Swatch key;
        clock.runner.add(unowned, key_fade(key, red));
        clock.run(offset);
        clock.runner.add(unowned, key_fade(key, blue));
        clock.run(2.0f);
        EXPECT_EQ(key.color, blue);
        EXPECT_EQ(clock.runner.size(), 0u);
    }
}

TEST(Sequence, PopupFadesAndFollowUpSequence)
{
    Clock clock;
    Swatch image;
    Swatch label;
    image.color = Color::clear();
    float black_at = 0;
    float label_done_at = 0;
    float image_done_at = 0;

    Tween to_black = image.fade(Color::black(), 0.5f);
    to_black.on_complete = [&] {
        black_at = clock.now() + frame;
        Sequence out;
        out.append_interval(0.6f);
        Tween image_out = image.fade(Color::clear(), 1.0f);
        image_out.on_complete = [&] { image_done_at = clock.now() + frame; };
        out.append(image_out);
        Tween label_out = label.fade(label.color.with_alpha(0), 0.5f);
        label_out.on_complete = [&] { label_done_at = clock.now() + frame; };
        out.join(label_out);
        clock.runner.add(unowned, out);
    };
    clock.runner.add(unowned, to_black);

    clock.run(0.5f);
    expect_at(black_at, 0.5f);
    EXPECT_EQ(image.color, Color::black());
    clock.run(1.0f); // 1.5 s: both fading out
    EXPECT_GT(image.color.a, 0.0f);
    EXPECT_LT(label.color.a, 1.0f);
    clock.run(1.0f);
    expect_at(label_done_at, 1.6f);
    expect_at(image_done_at, 2.1f);
    EXPECT_EQ(image.color, Color::clear());
    EXPECT_EQ(label.color, Color::white().with_alpha(0));
}

TEST(Sequence, OneBigStepRunsTheTimelineInOrder)
{
    TweenRunner runner;
    Swatch s;
    std::vector<std::string> log;
    Sequence seq;
    seq.append(s.scale_y(0, 0.2f));
    seq.append_callback([&] { log.push_back("a:" + std::to_string(s.scale.y)); });
    seq.append(s.scale_y(2, 0.2f));
    seq.append_callback([&] { log.push_back("b:" + std::to_string(s.scale.y)); });
    seq.append_interval(0.1f);
    seq.append_callback([&] { log.push_back("c"); });
    Tween early = Tween::wait(0.05f); // placed late, runs early
    early.on_complete = [&] { log.push_back("early"); };
    seq.insert(0.1f, early);
    seq.join(Tween::wait(0.0f).set_delay(0.05f));
    seq.on_complete = [&] { log.push_back("done"); };
    EXPECT_FLOAT_EQ(seq.duration(), 0.5f);
    runner.add(unowned, seq);
    runner.update(10, 10);
    EXPECT_EQ(log, (std::vector<std::string> { "early", "a:0.000000", "b:2.000000", "c", "done" }));
    runner.update(10, 10);
    EXPECT_EQ(log.size(), 5u);
}

TEST(Sequence, TimeModeOfTheSequenceDrivesItsItems)
{
    TweenRunner runner;
    Swatch s;
    Sequence seq;
    seq.append(s.scale_y(0, 0.5f).set_time_mode(TimeMode::Game));
    seq.set_time_mode(TimeMode::Real);
    runner.add(unowned, seq);
    for (int i = 0; i < 30; ++i)
        runner.update(0, frame);
    EXPECT_EQ(s.scale.y, 0.0f);
}

TEST(Sequence, KillByTargetDropsItsItemsAndKeepsTheTimeline)
{
    TweenRunner runner;
    Swatch a;
    Swatch b;
    bool done = false;
    Sequence seq;
    seq.append(a.scale_y(0, 0.5f));
    seq.join(b.scale_y(0, 0.5f));
    seq.on_complete = [&] { done = true; };
    runner.add(unowned, seq);
    run_for(runner, 0.25f);
    float a_mid = a.scale.y;
    runner.kill(&a);
    run_for(runner, 0.25f);
    EXPECT_EQ(a.scale.y, a_mid);
    EXPECT_EQ(b.scale.y, 0.0f);
    EXPECT_TRUE(done);

    // Completing by an item's target completes the whole sequence.
    Sequence both;
    both.append(a.scale_y(3, 1));
    both.append(b.scale_y(3, 1));
    runner.add(unowned, both);
    runner.update(frame, frame);
    runner.complete(&a);
    EXPECT_EQ(a.scale.y, 3);
    EXPECT_EQ(b.scale.y, 3);
    EXPECT_EQ(runner.size(), 0u);
}

TEST(Sequence, ItemWithDeadTargetIsSkipped)
{
    TweenRunner runner;
    Swatch survivor;
    int writes = 0;
    auto doomed = std::make_unique<Swatch>();
    Swatch* raw = doomed.get();
    Sequence seq;
    seq.append(Tween::animate([raw] { return raw->scale.y; }, [&writes](float) { ++writes; }, 0.0f, 0.5f)
                   .set_target(*raw));
    seq.append(survivor.scale_y(0, 0.5f));
    runner.add(unowned, seq);
    run_for(runner, 0.1f);
    doomed.reset();
    int before = writes;
    run_for(runner, 1.0f);
    EXPECT_EQ(writes, before);
    EXPECT_EQ(survivor.scale.y, 0.0f);
}

}
