#pragma once

#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "game/SceneKinds.h"
#include "game/connections/ConnectionsLevel.h"
#include "game/connections/connections.h"
#include "services/Files.h"
#include "services/ScopedServices.h"
#include "tween/TweenRunner.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/InputRouter.h"
#include "ui/Label.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace connections_test {

inline std::filesystem::path shipped_assets()
{
    return std::filesystem::path(FOOTQUIZ_SOURCE_DIR) / "assets";
}

// One connections scene built by the real builder, from the shipped scene
// list or from a content file the test gives, played through the input
// router the way a player does. Steps of one frame (1/60 s of game time).
class Board {
public:
    // The shipped scene at this index.
    explicit Board(int scene_index, uint64_t seed = 1, std::function<uint64_t()> random_words = {})
    {
        m_services.random().seed(seed);
        if (random_words)
            m_services.random() = services::Random::with_source_for_tests(std::move(random_words));
        auto manifest = engine::SceneManifest::load(shipped_assets() / "scenes.json");
        EXPECT_TRUE(manifest) << manifest.error();
        start(std::move(*manifest), shipped_assets(), scene_index);
    }
    // A one-level list around this content.
    explicit Board(nlohmann::json const& content, uint64_t seed = 1)
    {
        m_services.random().seed(seed);
        auto assets = m_services.dir() / "assets";
        std::filesystem::create_directories(assets);
        EXPECT_TRUE(services::write_file(assets / "level.json", content.dump()));
        start(engine::SceneManifest({ { 0, "level-07", "connections", "level.json" }, { 1, "menu", "test", {} } }),
            assets, 0);
    }
    ~Board()
    {
        m_router.reset();
        m_engine.reset();
        tween::runner().clear();
    }

    engine::Engine& engine() { return *m_engine; }
    ui::InputRouter& router() { return *m_router; }
    services::ScopedServices& services() { return m_services; }
    game::connections& board() { return *at("board").get<game::connections>(); }
    game::ConnectionsLevel const& level() const { return m_level; }
    // What became of the banners since the scene's first frame, from the
    // recording ad service: "banner-load UNIT", "banner-destroy UNIT", ...
    std::vector<std::string> banner_calls()
    {
        std::vector<std::string> out;
        auto const& journal = m_services.ads().journal();
        for (size_t i = m_start_journal; i < journal.size(); ++i) {
            if (journal[i].starts_with("banner-"))
                out.push_back(journal[i]);
        }
        return out;
    }
    // The banner calls of the first frame: the board's and the ad manager's set-up.
    std::vector<std::string> start_banner_calls()
    {
        auto const& journal = m_services.ads().journal();
        std::vector<std::string> out;
        for (size_t i = 0; i < m_start_journal; ++i) {
            if (journal[i].starts_with("banner-"))
                out.push_back(journal[i]);
        }
        return out;
    }

    engine::SceneObject& at(std::string const& path)
    {
        auto* o = m_engine->scene()->root().find_path(path);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }
    bool shown(std::string const& path) { return at(path).shown(); }

    // The tile whose caption reads `caption`.
    ui::Button& tile(std::string const& caption)
    {
        auto& tiles = at("tiles");
        for (size_t i = 0; i < tiles.child_count(); ++i) {
            auto* label = tiles.child(i)->find_in_subtree<ui::Label>();
            if (label && label->text() == caption)
                return *tiles.child(i)->get<ui::Button>();
        }
        ADD_FAILURE() << "no tile reads " << caption;
        return *tiles.child(0)->get<ui::Button>();
    }
    engine::Color tile_color(std::string const& caption) { return tile(caption).object().get<ui::Image>()->color(); }

    void tap_at(engine::SceneObject& o)
    {
        m_router->tap(o.rect().scene_box().center());
        frame();
    }
    void tap(std::string const& caption) { tap_at(tile(caption).object()); }
    void press(std::string const& path) { tap_at(at(path)); }
    void tap_group(size_t g)
    {
        for (auto const& m : m_level.groups[g].members)
            tap(m.name);
    }
    // One tile from each group: never a group.
    void tap_mixed(size_t member = 0)
    {
        for (auto const& g : m_level.groups)
            tap(g.members[member].name);
    }
    void frame() { m_engine->run_frame(1.0f / 60); }
    void frames(int n) { m_engine->run_frames(n); }
    // Whole frames covering `seconds` of game time, counted from the last
    // input's frame.
    void wait(float seconds) { frames(static_cast<int>(std::lround(seconds * 60))); }

    int lives_drawn()
    {
        int n = 0;
        for (int i = 1; i <= 4; ++i)
            n += at("lives/life-" + std::to_string(i)).get<ui::Image>()->drawn() ? 1 : 0;
        return n;
    }
    // On-screen order of the tiles by caption.
    std::vector<std::string> captions_in_order()
    {
        std::vector<std::string> out;
        auto& tiles = at("tiles");
        for (size_t i = 0; i < tiles.child_count(); ++i)
            out.push_back(tiles.child(i)->find_in_subtree<ui::Label>()->text());
        return out;
    }
    std::vector<std::string> board_order()
    {
        std::vector<std::string> out;
        for (auto const& b : board().buttons)
            out.push_back(b->object().find_in_subtree<ui::Label>()->text());
        return out;
    }

private:
    void start(engine::SceneManifest manifest, std::filesystem::path const& assets, int index)
    {
        tween::runner().clear();
        auto const* entry = manifest.at(index);
        EXPECT_NE(entry, nullptr);
        if (entry) {
            auto text = services::read_file(assets / entry->content);
            EXPECT_TRUE(text) << text.error();
            auto parsed = game::ConnectionsLevel::parse(nlohmann::json::parse(*text), entry->content);
            EXPECT_TRUE(parsed) << parsed.error();
            if (parsed)
                m_level = *parsed;
        }
        auto builders = game::scene_builders();
        builders.add("test", [](engine::BuildContext&) -> services::Result<void> { return {}; });
        m_engine = std::make_unique<engine::Engine>(std::move(manifest), std::move(builders), assets);
        m_engine->add_frame_hook([](float game_dt, float real_dt) { tween::runner().update(game_dt, real_dt); });
        m_router = std::make_unique<ui::InputRouter>(*m_engine);
        EXPECT_TRUE(m_engine->load_scene_now(index));
        frame();
        m_start_journal = m_services.ads().journal().size();
    }

    services::ScopedServices m_services;
    game::ConnectionsLevel m_level;
    size_t m_start_journal { 0 };
    std::unique_ptr<engine::Engine> m_engine;
    std::unique_ptr<ui::InputRouter> m_router;
};

}
