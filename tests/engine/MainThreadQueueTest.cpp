#include "engine/Engine.h"
#include "engine/MainThreadQueue.h"
#include "services/Log.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

using testing_support::Recorder;
using testing_support::TestEngine;

namespace {
constexpr float frame = 1.0f / 60;
}

TEST(MainThreadQueue, RunsPostedWorkAtTheFrameDrainUnlessTheOwnerIsGone)
{
    TestEngine e({ { "a", {} }, { "b", {} } });
    e->load_scene_now("a");
    auto& kept = e->resident_root().add_child("service").add<Recorder>();
    auto& level = e->scene()->root().add_child("level").add<Recorder>();
    auto& removed = e->scene()->root().add_child("removed");

    std::vector<std::string> ran;
    auto queue = e->main_thread();
    queue.post(engine::Owner(level), [&] { ran.push_back("level"); });
    queue.post(engine::Owner(removed), [&] { ran.push_back("removed"); });
    queue.post(engine::Owner(kept), [&] { ran.push_back("service"); });
    queue.post(engine::Owner::engine_lifetime(), [&] { ran.push_back("engine"); });
    removed.remove();
    EXPECT_TRUE(ran.empty()) << "nothing runs before the drain";

    e->run_frame(frame);
    EXPECT_EQ(ran, (std::vector<std::string> { "level", "service", "engine" }));

    // Work for a level that ends before the drain is dropped.
    ran.clear();
    queue.post(engine::Owner(level), [&] { ran.push_back("level"); });
    e->load_scene_now("b");
    e->run_frame(frame);
    EXPECT_TRUE(ran.empty());
    EXPECT_EQ(queue.queued(), 0u);
}

TEST(MainThreadQueue, WorkersPostFromTheirOwnThreads)
{
    TestEngine e;
    e->start_empty_scene();
    auto queue = e->main_thread();
    int sum = 0; // touched on the main thread only
    std::vector<std::thread> workers;
    for (int w = 0; w < 4; ++w) {
        workers.emplace_back([queue, &sum]() mutable {
            for (int i = 0; i < 250; ++i)
                queue.post(engine::Owner::engine_lifetime(), [&sum] { ++sum; });
        });
    }
    for (auto& t : workers)
        t.join();
    e->run_frame(frame);
    EXPECT_EQ(sum, 1000);
}

TEST(MainThreadQueue, DueWorkRunsInTheFirstFrameAtOrAfterItsTime)
{
    // Each case: (due in real seconds, frame index at whose drain it runs,
    // counted from 1). Frames are 1/60 s: frame 60 is the first at t >= 1.
    struct Case {
        double due;
        int expected_frame;
    };
    Case const cases[] = { { 0.0, 1 }, { 1.0, 60 }, { 1.0 + frame / 2, 61 }, { 0.5, 30 } };
    for (auto const& c : cases) {
        TestEngine e;
        e->start_empty_scene();
        e->set_time_scale(0); // real time ignores the scale
        int ran_at = -1;
        int frames = 0;
        e->main_thread().post_at(c.due, engine::Owner::engine_lifetime(), [&] { ran_at = frames; });
        for (frames = 1; frames <= 100 && ran_at < 0; ++frames)
            e->run_frame(frame);
        EXPECT_EQ(ran_at, c.expected_frame) << "due " << c.due;
    }
}

TEST(MainThreadQueue, AHeadlessFrameWaitsForALateWorker)
{
    TestEngine e;
    e->start_empty_scene();
    auto& queue = e->main_thread();
    queue.set_wait_for_due(true);

    // The worker is held back until the main thread has passed the due time;
    // the frame at the due time must still deliver the answer.
    std::atomic<bool> release { false };
    auto ticket = queue.reserve(engine::Owner::engine_lifetime(), 0.5);
    EXPECT_EQ(queue.pending_due(), 1u);
    std::vector<int> delivered;
    int frames = 0;
    std::thread worker([&release, &delivered, &frames, t = std::move(ticket)]() mutable {
        while (!release.load())
            std::this_thread::yield();
        t.fulfil([&] { delivered.push_back(frames); });
    });
    for (frames = 1; frames < 29; ++frames)
        e->run_frame(frame);
    EXPECT_TRUE(delivered.empty());
    release = true;
    for (; frames <= 31; ++frames)
        e->run_frame(frame);
    worker.join();
    EXPECT_EQ(delivered, (std::vector<int> { 30 }));
    EXPECT_EQ(queue.pending_due(), 0u);

    // A dropped ticket releases the frame; nothing runs.
    {
        auto dropped = queue.reserve(engine::Owner::engine_lifetime(), 0);
        std::thread([t = std::move(dropped)]() mutable { t.drop(); }).join();
    }
    e->run_frame(frame);
    EXPECT_EQ(queue.pending_due(), 0u);
}

TEST(MainThreadQueue, ClosuresRunInDueOrderThenPostingOrder)
{
    TestEngine e;
    e->start_empty_scene();
    auto queue = e->main_thread();
    std::vector<std::string> order;
    auto owner = engine::Owner::engine_lifetime();
    auto late = queue.reserve(owner, 0.01);
    queue.post_at(0.012, owner, [&] { order.push_back("at 0.012"); });
    queue.post(owner, [&] { order.push_back("now 1"); });
    late.fulfil([&] { order.push_back("ticket 0.01"); });
    queue.post(owner, [&] {
        order.push_back("now 2");
        queue.post(engine::Owner::engine_lifetime(), [&] { order.push_back("posted while draining"); });
    });
    e->run_frame(frame);
    EXPECT_EQ(order, (std::vector<std::string> { "now 1", "now 2", "ticket 0.01", "at 0.012" }));
    e->run_frame(frame);
    EXPECT_EQ(order.back(), "posted while draining");
}
