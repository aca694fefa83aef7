#include "engine/Engine.h"
#include "engine/Step.h"
#include "support/TestEngine.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

class Ticker : public engine::Component {
    FQ_COMPONENT(Ticker)
public:
    int ticks { 0 };

protected:
    void on_frame(float) override { ++ticks; }
};

class Waiter : public engine::Component {
    FQ_COMPONENT(Waiter)
};

constexpr int object_count = 100000;

// Baseline: the same number of heap objects with a virtual call each, no engine.
struct PlainBase {
    virtual ~PlainBase() = default;
    virtual void tick() = 0;
};
struct Plain final : PlainBase {
    int ticks { 0 };
    void tick() override { ++ticks; }
};

void BM_Baseline_AllocateAndCall100k(benchmark::State& state)
{
    for (auto _ : state) {
        std::vector<std::unique_ptr<PlainBase>> items;
        items.reserve(object_count);
        for (int i = 0; i < object_count; ++i)
            items.push_back(std::make_unique<Plain>());
        for (auto& p : items)
            p->tick();
        benchmark::DoNotOptimize(items.data());
    }
}
BENCHMARK(BM_Baseline_AllocateAndCall100k)->Unit(benchmark::kMillisecond);

void BM_CreateAndStart100kObjects(benchmark::State& state)
{
    for (auto _ : state) {
        testing_support::TestEngine e;
        auto& root = e->start_empty_scene().root();
        auto& holder = root.add_child("holder");
        holder.set_shown(false);
        for (int i = 0; i < object_count; ++i)
            holder.add_child("o").add<Ticker>();
        holder.set_shown(true); // one batch: creation of all, then starts
        e->run_pending_starts();
        benchmark::DoNotOptimize(&holder);
        state.PauseTiming();
        e->start_empty_scene("empty");
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CreateAndStart100kObjects)->Unit(benchmark::kMillisecond);

void BM_Baseline_Call100k(benchmark::State& state)
{
    std::vector<std::unique_ptr<PlainBase>> items;
    for (int i = 0; i < object_count; ++i)
        items.push_back(std::make_unique<Plain>());
    for (auto _ : state) {
        for (auto& p : items)
            p->tick();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Baseline_Call100k)->Unit(benchmark::kMicrosecond);

void BM_OneFrameOver100kTickingComponents(benchmark::State& state)
{
    testing_support::TestEngine e;
    auto& root = e->start_empty_scene().root();
    for (int i = 0; i < object_count; ++i)
        root.add_child("o").add<Ticker>();
    e->run_frame(1.0f / 60);
    for (auto _ : state)
        e->run_frame(1.0f / 60);
}
BENCHMARK(BM_OneFrameOver100kTickingComponents)->Unit(benchmark::kMicrosecond);

void BM_OneFrameWith10kPendingSteps(benchmark::State& state)
{
    testing_support::TestEngine e;
    auto& root = e->start_empty_scene().root();
    auto& w = root.add_child("w").add<Waiter>();
    for (int i = 0; i < 10000; ++i) {
        w.start_step([]() -> engine::Step {
            co_await engine::wait_seconds(1e9);
        }());
    }
    for (auto _ : state)
        e->run_frame(1.0f / 60);
    state.counters["steps"] = static_cast<double>(e->steps().size());
}
BENCHMARK(BM_OneFrameWith10kPendingSteps)->Unit(benchmark::kMicrosecond);

void BM_OneFrameResuming10kSteps(benchmark::State& state)
{
    testing_support::TestEngine e;
    auto& root = e->start_empty_scene().root();
    auto& w = root.add_child("w").add<Waiter>();
    for (int i = 0; i < 10000; ++i) {
        w.start_step([]() -> engine::Step {
            for (;;)
                co_await engine::next_frame();
        }());
    }
    for (auto _ : state)
        e->run_frame(1.0f / 60);
}
BENCHMARK(BM_OneFrameResuming10kSteps)->Unit(benchmark::kMicrosecond);

void BM_BackgroundSceneBuild(benchmark::State& state)
{
    testing_support::TestEngine e({ { "start", nullptr },
        { "menu", [](engine::SceneObject& root) {
             for (int i = 0; i < 2000; ++i)
                 root.add_child("item").add<Ticker>();
         } } });
    (void)e->load_scene_now("start");
    for (auto _ : state) {
        auto load = e->load_scene_in_background("menu");
        load->allow_activation();
        while (!load->done())
            e->run_frame(1.0f / 60);
        state.PauseTiming();
        (void)e->load_scene_now("start");
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BackgroundSceneBuild)->Unit(benchmark::kMillisecond);

}
