// The cost per frame of the ad answers' way to the main thread: one engine
// frame over an empty scene, with the posting queue empty, then with 1,000
// answers waiting in it (posted, and through reserved places that the ad
// worker fills). The empty frame is the baseline of the ratios.
#include "engine/Engine.h"
#include "engine/MainThreadQueue.h"
#include "support/TestEngine.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int answers = 1000;

void frame_with_empty_queue(benchmark::State& state)
{
    testing_support::TestEngine e;
    e->start_empty_scene();
    for (auto _ : state)
        e->run_frame(1.0f / 60);
}

void frame_with_1000_posted(benchmark::State& state)
{
    testing_support::TestEngine e;
    e->start_empty_scene();
    auto queue = e->main_thread();
    int ran = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < answers; ++i)
            queue.post(engine::Owner::engine_lifetime(), [&ran] { ++ran; });
        state.ResumeTiming();
        e->run_frame(1.0f / 60);
    }
    benchmark::DoNotOptimize(ran);
    state.SetItemsProcessed(state.iterations() * answers);
}

void frame_with_1000_reserved(benchmark::State& state)
{
    testing_support::TestEngine e;
    e->start_empty_scene();
    auto queue = e->main_thread();
    int ran = 0;
    for (auto _ : state) {
        state.PauseTiming();
        double const now = e->time().real;
        for (int i = 0; i < answers; ++i) {
            auto ticket = queue.reserve(engine::Owner::engine_lifetime(), now + (answers - i) * 1e-6);
            ticket.fulfil([&ran] { ++ran; });
        }
        state.ResumeTiming();
        e->run_frame(1.0f / 60);
    }
    benchmark::DoNotOptimize(ran);
    state.SetItemsProcessed(state.iterations() * answers);
}

}

BENCHMARK(frame_with_empty_queue);
BENCHMARK(frame_with_1000_posted);
BENCHMARK(frame_with_1000_reserved);
