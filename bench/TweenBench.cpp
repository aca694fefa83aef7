// One runner update over 10,000 colour tweens, next to 10,000 bare float
// lerps as the floor: the ratio says what a tween costs over the bare maths.
// The same tweens owned by a live component show what the owner check costs.
#include "engine/Engine.h"
#include "engine/Math.h"
#include "engine/SceneObject.h"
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

class Animated : public engine::Component {
    FQ_COMPONENT(Animated)
};

void update_colour_tweens(benchmark::State& state, engine::Owner const& owner)
{
    std::vector<engine::Color> colours(count, engine::Color::white());
    tween::TweenRunner runner;
    for (int i = 0; i < count; ++i) {
        engine::Color* c = &colours[i];
        // Long enough never to finish while measured.
        runner.add(owner, tween::Tween::animate([c] { return *c; }, [c](engine::Color v) { *c = v; },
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

void runner_update_colour_tweens(benchmark::State& state)
{
    update_colour_tweens(state, engine::Owner::engine_lifetime());
}
BENCHMARK(runner_update_colour_tweens);

void runner_update_component_owned_tweens(benchmark::State& state)
{
    engine::Engine e(engine::SceneManifest(std::vector<engine::SceneEntry> {}), {}, "");
    auto& owner = e.start_empty_scene().root().add_child("board").add<Animated>();
    update_colour_tweens(state, owner);
}
BENCHMARK(runner_update_component_owned_tweens);

}
