#include "engine/Engine.h"
#include "engine/MainThreadQueue.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

// Several threads post and fulfil reserved places while the main thread
// runs frames. Under the tsan preset this is the queue's race check; here it
// checks that every closure runs once, on the main thread, in each poster's
// own order.
TEST(MainThreadQueueThreads, ManyPostersWhileTheMainThreadDrains)
{
    testing_support::TestEngine e;
    e->start_empty_scene();
    auto queue = e->main_thread();
    auto const main_id = std::this_thread::get_id();
    constexpr int posters = 4, fulfillers = 2, per_thread = 3000;

    // Touched on the main thread only (by the closures).
    std::vector<int> next(posters + fulfillers, 0);
    int out_of_order = 0, off_main = 0, ran = 0;
    auto owner = engine::Owner::engine_lifetime();

    // Places reserved on the main thread, fulfilled by other threads.
    std::vector<std::vector<engine::MainThreadQueue::Ticket>> tickets(fulfillers);
    for (auto& list : tickets) {
        for (int i = 0; i < per_thread; ++i)
            list.push_back(queue.reserve(owner, 0));
    }

    std::atomic<int> finished { 0 };
    std::vector<std::thread> threads;
    for (int t = 0; t < posters + fulfillers; ++t) {
        threads.emplace_back([&, t, queue]() mutable {
            for (int i = 0; i < per_thread; ++i) {
                auto work = [&, t, i] {
                    ++ran;
                    off_main += std::this_thread::get_id() != main_id;
                    out_of_order += next[static_cast<size_t>(t)] != i;
                    next[static_cast<size_t>(t)] = i + 1;
                };
                if (t < posters)
                    queue.post(owner, work);
                else
                    tickets[static_cast<size_t>(t - posters)][static_cast<size_t>(i)].fulfil(work);
                if (i % 97 == 0)
                    std::this_thread::yield();
            }
            ++finished;
        });
    }
    while (finished.load() < posters + fulfillers)
        e->run_frame(1.0f / 60);
    for (auto& t : threads)
        t.join();
    e->run_frames(2);

    EXPECT_EQ(ran, (posters + fulfillers) * per_thread);
    EXPECT_EQ(off_main, 0);
    EXPECT_EQ(out_of_order, 0);
    EXPECT_EQ(queue.queued(), 0u);
    EXPECT_EQ(queue.pending_due(), 0u);
}
