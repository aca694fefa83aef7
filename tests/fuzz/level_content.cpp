// The level content file of every scene kind that has one. The first byte
// picks the kind, the rest is the file. A level is either refused when built
// (with a reason) or builds and runs its first frames without a crash.
#include "support/FuzzSupport.h"

#include "engine/Engine.h"
#include "game/SceneKinds.h"
#include "services/Files.h"
#include "services/ScopedServices.h"
#include "tween/TweenRunner.h"

#include <array>
#include <filesystem>
#include <memory>
#include <string>

#ifndef FOOTQUIZ_BINARY_DIR
#define FOOTQUIZ_BINARY_DIR "."
#endif

namespace {

constexpr std::array<char const*, 5> kinds { "wordguess", "connections", "quiz", "topten", "lineup" };

struct World {
    World()
    {
        // The real text resources and sprites, and a content file of our own.
        auto assets = services.dir() / "assets";
        std::filesystem::create_directories(assets);
        std::error_code ec;
        std::filesystem::create_directory_symlink(std::filesystem::path(FOOTQUIZ_BINARY_DIR) / "assets" / "text", assets / "text", ec);
        std::filesystem::create_directory_symlink(std::filesystem::path(FOOTQUIZ_BINARY_DIR) / "assets" / "sprites", assets / "sprites", ec);
        content = assets / "level.json";
        std::vector<engine::SceneEntry> entries { { 0, "menu", "menu", {} } };
        auto builders = game::scene_builders();
        for (auto const* kind : kinds) {
            if (builders.find(kind))
                entries.push_back({ static_cast<int>(entries.size()), std::string("level-") + kind, kind, "level.json" });
        }
        engine = std::make_unique<engine::Engine>(engine::SceneManifest(entries), std::move(builders), assets);
        engine->add_frame_hook([](float game_dt, float real_dt) { tween::runner().update(game_dt, real_dt); });
    }

    services::ScopedServices services;
    std::filesystem::path content;
    std::unique_ptr<engine::Engine> engine;
};

}

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    fuzz_support::quiet_log();
    static World world;
    auto const& entries = world.engine->manifest().entries();
    if (size < 1 || entries.size() < 2)
        return 0;
    auto const& entry = entries[1 + data[0] % (entries.size() - 1)];
    fuzz_support::require(services::write_file(world.content, fuzz_support::as_text(data + 1, size - 1)).ok());
    auto built = world.engine->build_scene(entry);
    if (built) {
        world.engine->switch_to(std::move(built.value()));
        world.engine->run_frames(3);
    }
    services::Log::clear_capture();
    return 0;
}
