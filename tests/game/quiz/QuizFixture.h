#pragma once

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "game/quiz/QuizScene.h"
#include "game/quiz/bingogame.h"
#include "services/Files.h"
#include "services/ScopedServices.h"
#include "tween/TweenRunner.h"
#include "ui/Button.h"
#include "ui/InputRouter.h"
#include "ui/Label.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace quiz_test {

// Nine answers "A1".."A9"; question q is answered by the buttons listed.
inline std::string nine_answer_level(std::string const& questions_json)
{
    return fmt::format(R"({{"answers": ["A1","A2","A3","A4","A5","A6","A7","A8","A9"], "questions": {}}})",
        questions_json);
}

// Quiz levels built by the real builder and played through the input router
// the way a player does. Scene 0 and 1 are quiz levels ("level-03" from the
// content given, "level-08" from the same content unless told), scene 2 the
// menu. With assets_dir set, levels are read from there instead.
class Level {
public:
    explicit Level(std::string const& content, int scene = 0, std::filesystem::path assets_dir = {},
        std::vector<engine::SceneEntry> entries = {})
    {
        tween::runner().clear();
        auto assets = assets_dir.empty() ? m_services.dir() / "assets" : assets_dir;
        if (assets_dir.empty()) {
            std::filesystem::create_directories(assets);
            EXPECT_TRUE(services::write_file(assets / "level.json", content));
        }
        if (entries.empty()) {
            entries = { { 0, "level-03", "quiz", "level.json" }, { 1, "level-08", "quiz", "level.json" },
                { 2, "menu", "menu", {} } };
        }
        engine::SceneBuilders builders;
        builders.add("quiz", game::build_quiz_scene);
        builders.add("menu", [](engine::BuildContext&) -> services::Result<void> { return {}; });
        builders.add("wordguess", [](engine::BuildContext&) -> services::Result<void> { return {}; });
        builders.add("startup", [](engine::BuildContext&) -> services::Result<void> { return {}; });
        m_engine = std::make_unique<engine::Engine>(engine::SceneManifest(std::move(entries)), std::move(builders), assets);
        m_engine->add_frame_hook([](float game_dt, float real_dt) { tween::runner().update(game_dt, real_dt); });
        m_router = std::make_unique<ui::InputRouter>(*m_engine);
        m_loaded = m_engine->load_scene_now(scene);
        m_engine->run_frame(1.0f / 60);
        // The first question is typed out; the checks read it whole.
        if (auto* typed = m_loaded ? m_engine->scene()->root().find_path("question/Text") : nullptr)
            tween::runner().complete(typed->get<ui::Label>());
    }
    ~Level()
    {
        m_router.reset();
        m_engine.reset();
        tween::runner().clear();
    }

    bool loaded() const { return m_loaded; }
    engine::Engine& engine() { return *m_engine; }
    ui::InputRouter& router() { return *m_router; }
    services::ScopedServices& services() { return m_services; }

    engine::SceneObject& at(std::string const& path)
    {
        auto* o = m_engine->scene()->root().find_path(path);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }
    game::bingogame& quiz() { return *at("quiz").get<game::bingogame>(); }
    void tap(std::string const& path)
    {
        m_router->tap(at(path).rect().scene_box().center());
        m_engine->run_frame(1.0f / 60);
    }
    // The answer button with this caption.
    void tap_text(std::string const& caption)
    {
        for (auto* b : at("quiz").all_in_subtree<ui::Button>()) {
            if (b->object().find_in_subtree<ui::Label>()->text() == caption) {
                m_router->tap(b->object().rect().scene_box().center());
                m_engine->run_frame(1.0f / 60);
                return;
            }
        }
        ADD_FAILURE() << "no answer button \"" << caption << "\"";
    }
    // Answer buttons count from 0 here, as answer indexes do.
    void answer(int index) { tap(fmt::format("quiz/answer-{}", index + 1)); }
    void key(std::string const& name)
    {
        m_router->key(name);
        m_engine->run_frame(1.0f / 60);
    }
    void wait(float seconds) { m_engine->run_frames(static_cast<int>(seconds * 60)); }

    std::string text(std::string const& path) { return at(path).find_in_subtree<ui::Label>()->text(); }
    engine::Color color(std::string const& path) { return at(path).find_in_subtree<ui::Label>()->color(); }
    std::string question() { return text("question/Text"); }
    std::string feedback() { return text("status/feedback"); }
    std::string left() { return text("status/left"); }
    std::string score() { return text("status/score"); }
    bool shown(std::string const& path) { return at(path).shown(); }
    bool interactable(int index) { return at(fmt::format("quiz/answer-{}", index + 1)).get<ui::Button>()->interactable(); }
    bool help_shown(int index) { return shown(fmt::format("quiz/answer-{}/help", index + 1)); }

private:
    services::ScopedServices m_services;
    std::unique_ptr<engine::Engine> m_engine;
    std::unique_ptr<ui::InputRouter> m_router;
    bool m_loaded { false };
};

}
