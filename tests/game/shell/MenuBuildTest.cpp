#include "engine/Scene.h"
#include "engine/SceneBuilder.h"
#include "engine/SceneManifest.h"
#include "game/shell/MenuScene.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

TEST(MenuBuild, ReportsItsProgressAsEachLevelButtonIsBuilt)
{
    auto assets = std::filesystem::path(FOOTQUIZ_SOURCE_DIR) / "assets";
    auto manifest = engine::SceneManifest::load(assets / "scenes.json");
    ASSERT_TRUE(manifest);
    auto const* entry = manifest->find("menu");
    ASSERT_NE(entry, nullptr);
    engine::Scene scene(entry->name, entry->index);
    std::vector<float> reported;
    engine::BuildContext ctx(*entry, {}, assets, scene, [&](float f) { reported.push_back(f); });
    ASSERT_TRUE(game::build_menu_scene(ctx));

    // One report per level button and per panel: far more than a jump.
    EXPECT_GT(reported.size(), 60u);
    for (size_t i = 1; i < reported.size(); ++i)
        EXPECT_GT(reported[i], reported[i - 1]) << "report " << i;
    ASSERT_FALSE(reported.empty());
    EXPECT_GT(reported.front(), 0.0f);
    EXPECT_FLOAT_EQ(reported.back(), 1.0f);
}
