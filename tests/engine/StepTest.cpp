#include "engine/Engine.h"
#include "engine/Step.h"
#include "services/Log.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

using testing_support::TestEngine;

namespace {

class Stepper : public engine::Component {
    FQ_COMPONENT(Stepper)
public:
    std::vector<std::string> marks;
};

constexpr float frame = 1.0f / 60;

// Frames until `done` turns true, at most `limit`.
int frames_until(engine::Engine& e, bool const& done, int limit = 1000)
{
    for (int i = 1; i <= limit; ++i) {
        e.run_frame(frame);
        if (done)
            return i;
    }
    return -1;
}

}

TEST(Steps, WaitsFollowGameOrRealTimeUnderEveryTimeScale)
{
    struct Case {
        float scale;
        bool real;
        int expected_frames; // -1: never within the limit
    };
    Case const cases[] = {
        { 1.0f, false, 60 },
        { 0.5f, false, 120 },
        { 0.0f, false, -1 },
        { 1.0f, true, 60 },
        { 0.5f, true, 60 },
        { 0.0f, true, 60 },
    };
    for (auto const& c : cases) {
        TestEngine e;
        auto& s = e->start_empty_scene().root().add_child("s").add<Stepper>();
        e->set_time_scale(c.scale);
        bool done = false;
        bool real = c.real;
        s.start_step([](bool& done, bool real) -> engine::Step {
            if (real)
                co_await engine::wait_real_seconds(1.0);
            else
                co_await engine::wait_seconds(1.0);
            done = true;
        }(done, real));
        EXPECT_EQ(frames_until(*e, done, 400), c.expected_frames) << "scale " << c.scale << (c.real ? " real" : " game");
    }
}

TEST(Steps, RunAtOnceUpToTheFirstWaitAndNestInOrder)
{
    TestEngine e;
    auto& s = e->start_empty_scene().root().add_child("s").add<Stepper>();
    auto inner = [](Stepper& s) -> engine::Step {
        s.marks.push_back("inner begins");
        co_await engine::next_frame();
        s.marks.push_back("inner ends");
    };
    s.start_step([](Stepper& s, auto inner) -> engine::Step {
        s.marks.push_back("outer begins");
        co_await inner(s);
        s.marks.push_back("outer ends");
    }(s, inner));
    EXPECT_EQ(s.marks, (std::vector<std::string> { "outer begins", "inner begins" }));
    e->run_frame(frame);
    EXPECT_EQ(s.marks.back(), "outer ends");
    EXPECT_EQ(s.running_steps(), 0u);
}

TEST(Steps, EndWhenTheObjectIsHiddenOrStoppedOrRemoved)
{
    TestEngine e;
    auto& root = e->start_empty_scene().root();
    auto make = [](int& ticks) -> engine::Step {
        for (;;) {
            ++ticks;
            co_await engine::next_frame();
        }
    };
    int hidden_ticks = 0, stopped_ticks = 0, removed_ticks = 0;
    auto& a = root.add_child("a");
    a.add<Stepper>().start_step(make(hidden_ticks));
    auto& b = root.add_child("b").add<Stepper>();
    b.start_step(make(stopped_ticks));
    auto& c = root.add_child("c");
    c.add<Stepper>().start_step(make(removed_ticks));
    e->run_frames(2);
    EXPECT_EQ(hidden_ticks, 3);

    root.set_shown(false); // a parent hidden counts too
    b.stop_all_steps();
    c.remove();
    e->run_frames(3);
    root.set_shown(true);
    e->run_frames(3);
    EXPECT_EQ(hidden_ticks, 3) << "a hidden step does not come back when shown again";
    EXPECT_EQ(stopped_ticks, 3);
    EXPECT_EQ(removed_ticks, 3);
    EXPECT_EQ(e->steps().size(), 0u);
}

TEST(Steps, AStepMayStopItselfAndConditionsAreCheckedEveryFrame)
{
    TestEngine e;
    auto& s = e->start_empty_scene().root().add_child("s").add<Stepper>();
    bool gate = false;
    s.start_step([](Stepper& s, bool& gate) -> engine::Step {
        co_await engine::wait_until([&gate] { return gate; });
        s.marks.push_back("through");
        s.stop_all_steps();
        co_await engine::next_frame();
        s.marks.push_back("never");
    }(s, gate));
    e->run_frames(5);
    EXPECT_TRUE(s.marks.empty());
    gate = true;
    e->run_frames(3);
    EXPECT_EQ(s.marks, (std::vector<std::string> { "through" }));
    EXPECT_EQ(e->steps().size(), 0u);
}

namespace {

// Starts its wait while it is being created, as level set-up does.
class EarlyStepper : public engine::Component {
    FQ_COMPONENT(EarlyStepper)
public:
    std::vector<std::string> marks;

protected:
    void on_create() override
    {
        start_step([](EarlyStepper& self) -> engine::Step {
            self.marks.push_back(self.enabled() ? "began running" : "began early");
            co_await engine::wait_seconds(0.5);
            self.marks.push_back("waited");
        }(*this));
    }
    void on_start() override { marks.push_back("start"); }
};

}

TEST(Steps, AStepStartedInOnCreateBeginsWhenTheComponentRuns)
{
    TestEngine e;
    auto& root = e->start_empty_scene().root();
    auto& shown = root.add_child("shown").add<EarlyStepper>();
    EXPECT_EQ(shown.marks, (std::vector<std::string> { "began running" }));
    EXPECT_EQ(shown.running_steps(), 1u);
    e->run_frames(30);
    EXPECT_EQ(shown.marks, (std::vector<std::string> { "began running", "start", "waited" }));

    // Created inside a hidden panel: the step waits for the first showing.
    auto& panel = root.add_child("panel");
    panel.set_shown(false);
    auto& later = panel.add_child("later").add<EarlyStepper>();
    e->run_frames(60);
    EXPECT_TRUE(later.marks.empty());
    panel.set_shown(true);
    EXPECT_EQ(later.marks, (std::vector<std::string> { "began running" }));

    // Ending before it ever ran drops the held step without running it.
    auto& gone_panel = root.add_child("gone");
    gone_panel.set_shown(false);
    gone_panel.add_child("c").add<EarlyStepper>();
    gone_panel.remove();
    e->run_frames(2);
    EXPECT_EQ(e->steps().size(), 1u) << "only the step of `later` is still running";
    EXPECT_FALSE(services::Log::contains("cannot start"));
}

TEST(Steps, ANestedStepThatThrowsEndsItsParentsAndIsLoggedOnce)
{
    for (bool after_a_wait : { false, true }) {
        services::Log::clear_capture();
        TestEngine e;
        auto& s = e->start_empty_scene().root().add_child("board").add<Stepper>();
        auto innermost = [](Stepper& s, bool wait) -> engine::Step {
            if (wait)
                co_await engine::next_frame();
            s.marks.push_back("throws");
            throw std::runtime_error("no such entry");
        };
        auto middle = [](Stepper& s, bool wait, auto innermost) -> engine::Step {
            co_await innermost(s, wait);
            s.marks.push_back("middle carried on");
        };
        s.start_step([](Stepper& s, bool wait, auto middle, auto innermost) -> engine::Step {
            co_await middle(s, wait, innermost);
            s.marks.push_back("outer carried on");
        }(s, after_a_wait, middle, innermost));
        e->run_frames(3);
        EXPECT_EQ(s.marks, (std::vector<std::string> { "throws" })) << (after_a_wait ? "after a wait" : "at once");
        EXPECT_EQ(s.running_steps(), 0u);
        EXPECT_EQ(e->steps().size(), 0u);
        auto lines = services::Log::captured();
        auto failures = std::count_if(lines.begin(), lines.end(), [](auto const& line) {
            return line.message.find("A delayed step of Stepper on \"board\" failed: no such entry") != std::string::npos;
        });
        EXPECT_EQ(failures, 1);
    }

    // A parent that catches the error carries on.
    TestEngine e;
    auto& s = e->start_empty_scene().root().add_child("board").add<Stepper>();
    s.start_step([](Stepper& s) -> engine::Step {
        try {
            co_await [](Stepper&) -> engine::Step {
                co_await engine::next_frame();
                throw std::runtime_error("no such entry");
            }(s);
        } catch (std::exception const& e) {
            s.marks.push_back(std::string("caught: ") + e.what());
        }
        co_await engine::next_frame();
        s.marks.push_back("carried on");
    }(s));
    e->run_frames(3);
    EXPECT_EQ(s.marks, (std::vector<std::string> { "caught: no such entry", "carried on" }));
}
