#include "engine/Engine.h"
#include "engine/SceneManifest.h"
#include "engine/SceneObject.h"
#include "game/SceneKinds.h"
#include "game/ads/AdsInScene.h"
#include "game/ads/adsMANAGER.h"
#include "services/ScopedServices.h"
#include "ui/Control.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

namespace {

void collect_controls(engine::SceneObject& o, std::vector<engine::SceneObject*>& out)
{
    if (o.get<ui::Control>())
        out.push_back(&o);
    for (size_t i = 0; i < o.child_count(); ++i)
        collect_controls(*o.child(i), out);
}

bool has_ads_manager(engine::SceneObject& o)
{
    if (o.get<game::adsMANAGER>())
        return true;
    for (size_t i = 0; i < o.child_count(); ++i) {
        if (has_ads_manager(*o.child(i)))
            return true;
    }
    return false;
}

}

// Every puzzle scene of the scene list, built by its real builder: no control,
// shown now or later (end panels, pickers), lies where a banner is drawn. The
// game-over banner counts in the kinds that load it.
TEST(BannerSpace, NoControlOfAnyPuzzleSceneLiesUnderABanner)
{
    auto const assets = std::filesystem::path(FOOTQUIZ_BINARY_DIR) / "assets";
    services::ScopedServices scoped(assets);
    auto manifest = engine::SceneManifest::load(assets / "scenes.json");
    ASSERT_TRUE(manifest) << manifest.error();
    engine::Engine engine(*manifest, game::scene_builders(), assets);
    std::set<std::string> const loads_game_over { "connections" };

    int puzzle_scenes = 0;
    for (auto const& entry : manifest->entries()) {
        auto built = engine.build_scene(entry);
        ASSERT_TRUE(built) << entry.name << ": " << built.error();
        auto& root = built.value()->root();
        if (!has_ads_manager(root))
            continue;
        ++puzzle_scenes;
        std::vector<services::AdFrame> banners { game::main_banner_frame() };
        if (loads_game_over.contains(entry.kind))
            banners.push_back(game::game_over_frame());
        std::vector<engine::SceneObject*> controls;
        collect_controls(root, controls);
        for (auto* c : controls) {
            auto box = c->rect().scene_box();
            for (auto const& b : banners) {
                EXPECT_FALSE(b.overlaps(box.x, box.y, box.w, box.h))
                    << entry.name << ": " << c->path() << " (" << box.x << ", " << box.y << ", " << box.w << " x " << box.h
                    << ") lies under the banner at y " << b.y;
            }
        }
    }
    EXPECT_GE(puzzle_scenes, 30) << "the word-guess levels at least carry the ad manager";
}
