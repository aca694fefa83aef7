#include "engine/Engine.h"
#include "support/TestEngine.h"
#include "tween/Sequence.h"
#include "tween/TweenRunner.h"
#include "tween/UiTweens.h"

#include <gtest/gtest.h>

#include <memory>

using testing_support::TestEngine;

namespace {

constexpr float frame = 1.0f / 60;

// A level component that schedules callbacks capturing `this`, as level code
// does. A callback that outlives it writes freed memory (ASan catches it).
class Scheduler : public engine::Component {
    FQ_COMPONENT(Scheduler)
public:
    int calls { 0 };
    void schedule(tween::TweenRunner& runner)
    {
        runner.delayed_call(*this, 0.5f, [this] { ++calls; });
        runner.delayed_call(*this, 0.5f, [this] { ++calls; }, tween::TimeMode::Real);
        tween::Sequence s;
        s.append_interval(0.2f);
        s.append_callback([this] { ++calls; });
        s.append(tween::scale_to(object(), { 2, 2, 2 }, 0.5f));
        s.on_complete = [this] { ++calls; };
        runner.add(*this, std::move(s));
        runner.add(*this, tween::scale_to(object(), { 3, 3, 3 }, 1).set_delay(0.1f));
    }
};

struct Fixture {
    TestEngine e { { { "level", [](engine::SceneObject& root) { root.add_child("board").add<Scheduler>(); } },
        { "menu", {} } } };
    tween::TweenRunner runner;
    Fixture()
    {
        e->add_frame_hook([this](float game_dt, float real_dt) { runner.update(game_dt, real_dt); });
        e->load_scene_now("level");
    }
    Scheduler& board() { return *e->find_first<Scheduler>(); }
};

}

TEST(TweenOwners, PendingCallsAndSequencesDieWithTheirScene)
{
    for (bool midway : { false, true }) {
        Fixture f;
        f.board().schedule(f.runner);
        if (midway)
            f.e->run_frames(15); // the sequence's first callback has fired
        EXPECT_EQ(f.board().calls, midway ? 1 : 0);
        f.e->load_scene("menu");
        f.e->run_frame(frame); // the scene ends at the end of this frame
        f.e->run_frames(120);
        EXPECT_EQ(f.runner.size(), 0u);
    }
}

TEST(TweenOwners, HidingTheOwnerDropsItsTweensEvenIfShownAgain)
{
    Fixture f;
    auto& board = f.board();
    board.schedule(f.runner);
    f.e->run_frames(3);
    board.object().set_shown(false);
    board.object().set_shown(true); // a new run: the old one's work is over
    f.e->run_frames(120);
    EXPECT_EQ(board.calls, 0);
    EXPECT_EQ(f.runner.size(), 0u);
    EXPECT_FLOAT_EQ(board.object().rect().scale().x, 1.0f) << "values stay where they were";

    board.schedule(f.runner);
    f.e->run_frames(120);
    EXPECT_EQ(board.calls, 4) << "a running owner gets everything";
}

TEST(TweenOwners, ACallbackThatEndsItsOwnerStopsTheRestOfTheSequence)
{
    Fixture f;
    auto& board = f.board();
    int after = 0;
    tween::Sequence s;
    s.append_callback([&] { board.object().set_shown(false); });
    s.append_callback([&] { ++after; });
    s.on_complete = [&] { ++after; };
    f.runner.add(board, std::move(s));
    f.e->run_frames(2);
    EXPECT_EQ(after, 0);
}

TEST(TweenOwners, AnObjectOwnerLastsWhileItIsShown)
{
    Fixture f;
    auto& object = f.board().object();
    int calls = 0;
    f.runner.delayed_call(object, 0.1f, [&] { ++calls; });
    f.e->run_frames(10);
    EXPECT_EQ(calls, 1);
    f.runner.delayed_call(object, 0.1f, [&] { ++calls; });
    object.remove();
    f.e->run_frames(10);
    EXPECT_EQ(calls, 1);
}
