#include "TweenTestSupport.h"

#include "tween/TweenRunner.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

using namespace tween;
using namespace tween_test;
using engine::Color;

namespace {

Color const red { 1, 0, 0, 1 };
Color const blue { 0, 0, 1, 1 };

TEST(Tween, EndsExactlyOnTheTargetWithAnyEase)
{
    for (Ease ease : { Ease::Default, Ease::Linear, Ease::OutBack, Ease::InOutElastic, Ease::OutBounce }) {
        TweenRunner runner;
        Swatch s;
        s.color = { 0.1f, 0.3f, 0.7f, 0.9f };
        Color const to { 0.7f, 0.1f, 0.3f, 0.2f };
        int completions = 0;
        Tween t = s.fade(to, 0.4f);
        t.set_ease(ease);
        t.on_complete = [&] { ++completions; };
        runner.add(unowned, t);
        run_for(runner, 0.2f);
        EXPECT_NE(s.color, to);
        run_for(runner, 0.3f);
        EXPECT_EQ(s.color, to) << static_cast<int>(ease);
        EXPECT_EQ(completions, 1);
        EXPECT_EQ(runner.size(), 0u);
    }
}

TEST(Tween, StartValueIsReadWhenTheDelayIsOver)
{
    TweenRunner runner;
    Swatch s;
    s.scale.y = 1;
    Tween t = s.scale_y(3, 1.0f);
    t.set_delay(0.5f).set_ease(Ease::Linear);
    runner.add(unowned, t);
    run_for(runner, 0.25f);
    EXPECT_EQ(s.scale.y, 1);
    s.scale.y = 2; // moved by something else before the tween starts
    run_for(runner, 0.75f);
    EXPECT_NEAR(s.scale.y, 2.5f, 1e-4f); // halfway from 2, not from 1
    run_for(runner, 0.5f);
    EXPECT_EQ(s.scale.y, 3);
}

TEST(Tween, GameTimeStopsWhenTheGameDoesRealTimeGoesOn)
{
    TweenRunner runner;
    Swatch game;
    Swatch real;
    runner.add(unowned, game.scale_y(0, 0.5f));
    runner.add(unowned, real.scale_y(0, 0.5f).set_time_mode(TimeMode::Real));
    bool called = false;
    runner.delayed_call(unowned, 0.2f, [&] { called = true; }, TimeMode::Real);
    for (int i = 0; i < 60; ++i)
        runner.update(0, frame); // paused: no game time passes
    EXPECT_EQ(game.scale.y, 1);
    EXPECT_EQ(real.scale.y, 0);
    EXPECT_TRUE(called);
    // Half-speed game time takes twice as many frames.
    for (int i = 0; i < 59; ++i)
        runner.update(frame / 2, frame);
    EXPECT_GT(game.scale.y, 0);
    runner.update(frame / 2, frame);
    EXPECT_EQ(game.scale.y, 0);
}

TEST(TweenRunner, LaterAddedWinsAndLastToFinishDecides)
{
    TweenRunner runner;
    Swatch s;
    s.color = Color::black();
    runner.add(unowned, s.fade(red, 1.0f));
    runner.add(unowned, s.fade(blue, 0.5f).set_ease(Ease::Linear));
    run_for(runner, 0.25f);
    // The blue fade wrote last this frame; its start was the red fade's first step.
    EXPECT_GT(s.color.b, 0.4f);
    run_for(runner, 0.25f);
    EXPECT_EQ(runner.size(), 1u);
    run_for(runner, 0.5f);
    EXPECT_EQ(s.color, red); // the red fade outlived the blue one
}

TEST(TweenRunner, KillLeavesValuesCompleteJumpsToTheEnd)
{
    TweenRunner runner;
    Swatch a;
    Swatch b;
    Swatch other;
    int completions = 0;
    auto count = [&](Tween t) {
        t.on_complete = [&] { ++completions; };
        return t;
    };
    runner.add(unowned, count(a.fade(red, 1.0f)));
    runner.add(unowned, count(a.scale_y(0, 1.0f)));
    runner.add(unowned, count(b.fade(blue, 1.0f)));
    runner.add(unowned, count(other.scale_y(5, 1.0f)));
    run_for(runner, 0.5f);
    Color a_half = a.color;
    float a_scale_half = a.scale.y;

    runner.kill(&a);
    run_for(runner, 0.1f);
    EXPECT_EQ(a.color, a_half);
    EXPECT_EQ(a.scale.y, a_scale_half);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(runner.size(), 2u);

    runner.complete(&b);
    EXPECT_EQ(b.color, blue);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(runner.size(), 1u);
    EXPECT_LT(other.scale.y, 5); // others untouched

    Handle h = runner.add(unowned, other.fade(red, 3));
    EXPECT_TRUE(runner.running(h));
    runner.complete(h);
    EXPECT_FALSE(runner.running(h));
    EXPECT_EQ(other.color, red);
}

TEST(TweenRunner, CompletingATweenNotYetStartedStartsItFromTheCurrentValue)
{
    TweenRunner runner;
    Swatch s;
    bool done = false;
    Tween t = s.fade(red, 1);
    t.set_delay(2);
    t.on_complete = [&] { done = true; };
    runner.add(unowned, t);
    runner.complete(&s);
    EXPECT_EQ(s.color, red);
    EXPECT_TRUE(done);
}

TEST(TweenRunner, DeadTargetIsDroppedWithoutTouchingIt)
{
    TweenRunner runner;
    int writes = 0;
    bool completed = false;
    {
        std::optional<Swatch> s;
        s.emplace();
        Swatch* raw = &*s;
        Tween t = Tween::animate([raw] { return raw->color; }, [&writes](Color) { ++writes; }, red, 1.0f);
        t.set_target(*raw);
        t.on_complete = [&] { completed = true; };
        runner.add(unowned, t);
        Tween later = t;
        later.set_delay(0.5f);
        runner.add(unowned, later);
        run_for(runner, 0.25f);
        ASSERT_GT(writes, 0);
        s.reset();
    }
    int before = writes;
    runner.update(frame, frame);
    EXPECT_EQ(writes, before);
    EXPECT_EQ(runner.size(), 0u);
    EXPECT_FALSE(completed);
}

TEST(TweenRunner, CallbacksMayAddKillAndCompleteDuringUpdate)
{
    TweenRunner runner;
    Swatch a;
    Swatch b;
    std::vector<int> order;
    Tween first = a.scale_y(0, 0.1f);
    first.on_complete = [&] {
        order.push_back(1);
        runner.complete(&a); // the finishing tween itself: nothing twice
        runner.complete(&b);
        // Added mid-update: it only starts moving next frame.
        runner.add(unowned, a.fade(red, 0.1f));
    };
    runner.add(unowned, first);
    Tween other = b.scale_y(2, 5);
    other.on_complete = [&] { order.push_back(2); };
    runner.add(unowned, other);
    run_for(runner, 0.1f);
    EXPECT_EQ(order, (std::vector<int> { 1, 2 }));
    EXPECT_EQ(b.scale.y, 2);
    EXPECT_EQ(a.color, Color::white());
    EXPECT_EQ(runner.size(), 1u);
    runner.update(frame, frame);
    EXPECT_NE(a.color, Color::white());
    run_for(runner, 0.1f);
    EXPECT_EQ(a.color, red);

    // A callback killing everything, the runner included in its own update.
    runner.delayed_call(unowned, 0, [&] {
        runner.add(unowned, b.fade(blue, 1));
        runner.clear();
    });
    runner.add(unowned, b.scale_y(0, 1));
    runner.update(frame, frame);
    EXPECT_EQ(runner.size(), 0u);
}

TEST(TweenRunner, CompleteRequestedForTheMovingSequenceHappensAfterItsStep)
{
    TweenRunner runner;
    Swatch s;
    int done = 0;
    Sequence seq;
    seq.append_callback([&] { runner.complete(&s); });
    seq.append(s.fade(red, 1));
    seq.on_complete = [&] { ++done; };
    runner.add(unowned, seq);
    runner.update(frame, frame);
    EXPECT_EQ(s.color, red);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(runner.size(), 0u);
}

}
