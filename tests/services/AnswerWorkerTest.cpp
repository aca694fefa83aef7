#include "support/TestEngine.h"

#include "frontend/GameSession.h"
#include "services/AnswerWorker.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

// Answers prepared on the worker run on the main thread in the first frame
// at or after their due time, earlier due times first, whatever order the
// worker finished them in; an answer whose owner is gone does not run.
TEST(AnswerWorker, AnswersRunWhenDueInDueOrderOnTheMainThread)
{
    testing_support::TestEngine e;
    e->start_empty_scene();
    e->main_thread().set_wait_for_due(true);
    services::AnswerWorker worker(frontend::ad_answers_through(e->main_thread()));
    auto owner = std::make_shared<char const>(0);
    auto gone = std::make_shared<char const>(0);
    auto const main_id = std::this_thread::get_id();

    struct Ran {
        int id;
        double at;
    };
    std::vector<Ran> ran;
    bool off_main = false;                       // main thread only
    std::atomic<bool> worked_on_main { false };  // written by the worker
    // 200 answers due from 0.5 s down to 0.0 s, submitted latest first.
    for (int i = 0; i < 200; ++i) {
        double due = 0.5 - i * 0.0025;
        worker.submit(due, i % 50 == 7 ? services::AdOwner(gone) : services::AdOwner(owner), [&, i, main_id] {
            if (std::this_thread::get_id() == main_id)
                worked_on_main = true;
            return [&, i, main_id] {
                off_main |= std::this_thread::get_id() != main_id;
                ran.push_back({ i, e->time().real });
            };
        });
    }
    gone.reset();
    e->run_frames(40);
    EXPECT_FALSE(off_main);
    EXPECT_FALSE(worked_on_main.load()) << "the work runs on the worker";
    ASSERT_EQ(ran.size(), 196u);
    for (size_t k = 1; k < ran.size(); ++k)
        EXPECT_GT(ran[k - 1].id, ran[k].id) << "earlier due first";
    for (auto const& r : ran) {
        double due = 0.5 - r.id * 0.0025;
        EXPECT_GE(r.at + 1e-9, due);
        EXPECT_LT(r.at, due + 1.0 / 60 + 1e-9) << "in the first frame at or after its due time";
    }
    EXPECT_EQ(worker.outstanding(), 0u);
}
