// One runner update over 10,000 colour tweens, next to 10,000 bare float
// lerps as the floor: the ratio says what a tween costs over the bare maths.
#include "engine/Math.h"
#include "tween/TweenRunner.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

constexpr int count = 10'000;

void bare_float_lerps(benchmark::State& state)
{
    std::vector<float> from(count, 0.0f);
    std::vector<float> to(count, 1.0f);
    std::vector<float> out(count);
    float t = 0;
    for (auto _ : state) {
        t += 1e-6f;
        for (int i = 0; i < count; ++i)
            out[i] = engine::lerp(from[i], to[i], t);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(bare_float_lerps);

void runner_update_colour_tweens(benchmark::State& state)
{
    std::vector<engine::Color> colours(count, engine::Color::white());
    tween::TweenRunner runner;
    for (int i = 0; i < count; ++i) {
        engine::Color* c = &colours[i];
        // Long enough never to finish while measured.
        runner.add(engine::Owner::engine_lifetime(), tween::Tween::animate([c] { return *c; }, [c](engine::Color v) { *c = v; },
            engine::Color::black(), 1e9f));
    }
    runner.update(0, 0);
    for (auto _ : state) {
        runner.update(1.0f / 60, 1.0f / 60);
        benchmark::DoNotOptimize(colours.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(runner_update_colour_tweens);

}
