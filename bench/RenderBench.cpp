// Drawing the gallery (every kind of UI element, about eighty objects, most
// of them with text) off screen. A busy frame redraws every pixel with the
// text already rasterised; a cold frame also rasterises all text again; an
// unchanged frame only lists what it would draw, finds it equal to the last
// frame and leaves the pixels alone. The ratios say what each step costs.
// A frame whose only change is one label redraws only that label's box
// (one_label_changes); one_label_changes_whole is the same frame drawn whole,
// its baseline.
#include "engine/Engine.h"
#include "frontend/sdl/Renderer.h"
#include "game/gallery/GalleryScene.h"
#include "ui/Label.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

struct Bench {
    std::unique_ptr<engine::Engine> engine;
    frontend::Renderer renderer;
    SDL_Surface* surface { nullptr };

    Bench(int w, int h)
    {
        engine::SceneBuilders builders;
        builders.add("gallery", game::build_gallery_scene);
        engine = std::make_unique<engine::Engine>(
            engine::SceneManifest(std::vector<engine::SceneEntry> { { 0, "gallery", "gallery", {} } }), std::move(builders), "");
        engine->load_scene_now("gallery");
        engine->run_frames(2);
        surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer.draw(*engine, surface);
    }
    ~Bench() { SDL_FreeSurface(surface); }
};

void busy_frame(benchmark::State& state)
{
    Bench b(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state) {
        b.renderer.invalidate();
        benchmark::DoNotOptimize(b.renderer.draw(*b.engine, b.surface));
    }
}
BENCHMARK(busy_frame)->Args({ 540, 960 })->Args({ 1080, 1920 })->Unit(benchmark::kMicrosecond);

void cold_text_frame(benchmark::State& state)
{
    Bench b(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state) {
        b.renderer.text().clear();
        b.renderer.invalidate();
        benchmark::DoNotOptimize(b.renderer.draw(*b.engine, b.surface));
    }
}
BENCHMARK(cold_text_frame)->Args({ 540, 960 })->Args({ 1080, 1920 })->Unit(benchmark::kMicrosecond);

void label_changes(benchmark::State& state, bool whole)
{
    Bench b(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    b.renderer.force_full_redraws(whole);
    auto* label = b.engine->scene()->root().find_path("Gallery/Clicks")->get<ui::Label>();
    int n = 0;
    for (auto _ : state) {
        label->set_text("Clicked " + std::to_string(++n) + " times");
        benchmark::DoNotOptimize(b.renderer.draw(*b.engine, b.surface));
    }
}
void one_label_changes(benchmark::State& state)
{
    label_changes(state, false);
}
BENCHMARK(one_label_changes)->Args({ 540, 960 })->Args({ 1080, 1920 })->Unit(benchmark::kMicrosecond);

void one_label_changes_whole(benchmark::State& state)
{
    label_changes(state, true);
}
BENCHMARK(one_label_changes_whole)->Args({ 540, 960 })->Args({ 1080, 1920 })->Unit(benchmark::kMicrosecond);

void unchanged_frame(benchmark::State& state)
{
    Bench b(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state)
        benchmark::DoNotOptimize(b.renderer.draw(*b.engine, b.surface));
}
BENCHMARK(unchanged_frame)->Args({ 540, 960 })->Args({ 1080, 1920 })->Unit(benchmark::kMicrosecond);

}
