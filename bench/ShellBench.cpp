// What the captions pass and the two looks cost a frame: the real menu
// (about 120 labels, 90 level buttons) run with and without a Caption on
// every label, in French. The plain menu is the baseline.
#include "engine/Engine.h"
#include "game/shell/Captions.h"
#include "game/shell/MenuScene.h"
#include "services/Locales.h"
#include "services/ScopedServices.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

std::filesystem::path assets()
{
    return std::filesystem::path(FOOTQUIZ_BINARY_DIR) / "assets";
}

void menu_frames(benchmark::State& state, bool captions)
{
    services::ScopedServices services(assets());
    services.locales().force("fr");
    services.locales().install(services::Locales::read_folder(assets() / "locale"));
    auto manifest = engine::SceneManifest::load(assets() / "scenes.json");
    engine::SceneBuilders builders;
    if (captions) {
        game::CaptionedBuilders with;
        with.add("menu", game::build_menu_scene);
        builders = with.take();
    } else {
        builders.add("menu", game::build_menu_scene);
    }
    auto engine = std::make_unique<engine::Engine>(std::move(*manifest), std::move(builders), assets());
    engine->load_scene_now("menu");
    engine->run_frames(3);
    for (auto _ : state)
        engine->run_frame(1.0f / 60);
}

void menu_frame_baseline(benchmark::State& state)
{
    menu_frames(state, false);
}

void menu_frame_with_captions(benchmark::State& state)
{
    menu_frames(state, true);
}

}

BENCHMARK(menu_frame_baseline)->Unit(benchmark::kMicrosecond);
BENCHMARK(menu_frame_with_captions)->Unit(benchmark::kMicrosecond);
