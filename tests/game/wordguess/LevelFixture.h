#pragma once

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "game/wordguess/WordGuessScene.h"
#include "game/wordguess/control.h"
#include "game/wordguess/group.h"
#include "game/wordguess/line.h"
#include "services/Files.h"
#include "services/ScopedServices.h"
#include "tween/TweenRunner.h"
#include "ui/Image.h"
#include "ui/InputRouter.h"
#include "ui/Label.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace wordguess_test {

// One word-guess level built by the real builder from a word list the test
// writes, played through the input router the way a player does.
class Level {
public:
    struct Options {
        std::string words = "pitch\ngoals\ncoach\n";
        int nbr = 0;
        int rows = 6;
        int letters = 5;
        bool write_words = true;
        bool expect_built = true;
        char const* content = nullptr; // the level file as written; null: from the fields above
    };

    Level() : Level(Options {}) { }
    explicit Level(Options o)
    {
        tween::runner().clear();
        auto assets = m_services.dir() / "assets";
        std::filesystem::create_directories(assets / "text");
        if (o.write_words) {
            EXPECT_TRUE(services::write_file(assets / "text" / "Words.txt", o.words));
        }
        std::string content = !o.content
            ? fmt::format(R"({{"nbr": {}, "rows": {}, "letters": {}}})", o.nbr, o.rows, o.letters)
            : std::string(o.content);
        EXPECT_TRUE(services::write_file(assets / "level.json", content));
        engine::SceneBuilders builders;
        builders.add("wordguess", game::build_wordguess_scene);
        builders.add("menu", [](engine::BuildContext&) -> services::Result<void> { return {}; });
        m_engine = std::make_unique<engine::Engine>(
            engine::SceneManifest({ { 0, "level-07", "wordguess", "level.json" }, { 1, "menu", "menu", {} } }),
            std::move(builders), assets);
        m_engine->add_frame_hook([](float game_dt, float real_dt) { tween::runner().update(game_dt, real_dt); });
        m_router = std::make_unique<ui::InputRouter>(*m_engine);
        m_built = m_engine->load_scene_now(0);
        EXPECT_EQ(m_built, o.expect_built);
        m_engine->run_frame(1.0f / 60);
    }
    ~Level()
    {
        m_router.reset();
        m_engine.reset();
        tween::runner().clear();
    }

    bool built() const { return m_built; }
    engine::Engine& engine() { return *m_engine; }
    ui::InputRouter& router() { return *m_router; }
    services::ScopedServices& services() { return m_services; }

    engine::SceneObject& at(std::string const& path)
    {
        auto* o = m_engine->scene()->root().find_path(path);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }
    void tap(std::string const& path)
    {
        m_router->tap(at(path).rect().scene_box().center());
        m_engine->run_frame(1.0f / 60);
    }
    // Taps the on-screen letter keys, then ENTER when asked.
    void type(std::string const& letters)
    {
        for (char c : letters)
            tap(std::string("keyboard/key-") + c);
    }
    void guess(std::string const& word)
    {
        type(word);
        tap("keyboard/enter");
    }
    void wait(float seconds)
    {
        m_engine->run_frames(static_cast<int>(seconds * 60) + 1);
    }

    game::group& board() { return *at("board").get<game::group>(); }
    game::control& keyboard() { return *at("keyboard").get<game::control>(); }
    game::line& row(int r) { return *at(fmt::format("board/row-{}", r + 1)).get<game::line>(); }
    std::string letters(int r)
    {
        std::string s;
        auto& l = row(r);
        for (size_t i = 0; i < l.cell_count(); ++i)
            s += l.text(i)->text().empty() ? "." : l.text(i)->text();
        return s;
    }
    engine::Color cell_color(int r, int c) { return row(r).image(static_cast<size_t>(c))->color(); }
    std::string popup_text() { return at("board/popup/Text").get<ui::Label>()->text(); }
    bool shown(std::string const& path) { return at(path).shown(); }

private:
    services::ScopedServices m_services;
    std::unique_ptr<engine::Engine> m_engine;
    std::unique_ptr<ui::InputRouter> m_router;
    bool m_built { false };
};

}
