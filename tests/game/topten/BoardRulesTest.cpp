#include "game/topten/ADSchekBUTON.h"
#include "game/topten/TopTenContent.h"
#include "game/topten/dataTENABLE.h"
#include "game/topten/tenablee.h"
#include "game/topten/wordSEARCH.h"
#include "services/Audio.h"
#include "services/Files.h"
#include "services/Log.h"
#include "services/ScopedServices.h"
#include "support/TestEngine.h"
#include "ui/Button.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

using testing_support::TestEngine;

namespace {

struct Scene {
    explicit Scene(TestEngine::Build build)
        : engine({ { "level", std::move(build) } })
    {
        services::Log::clear_capture();
        EXPECT_TRUE(engine->load_scene_now("level"));
        engine->run_frames(1);
    }
    engine::SceneObject& at(std::string const& path) { return *engine->scene()->root().find_path(path); }
    services::ScopedServices services;
    TestEngine engine;
};

std::vector<std::string> messages(std::string const& module)
{
    std::vector<std::string> out;
    for (auto const& l : services::Log::captured()) {
        if (l.module == module)
            out.push_back(l.message);
    }
    return out;
}

}

TEST(TopTenBoard, TheWinPanelShowsOnTheFrameNoCoverIsLeft)
{
    {
    Scene s([](engine::SceneObject& root) {
        auto& b = root.add_child("board").add<game::tenablee>();
        b.winPanel = &root.add_child("win");
        b.gameOverPanel = &root.add_child("lose");
        for (int i = 0; i < 3; ++i)
            b.blaka.emplace_back(&root.add_child(fmt::format("cover-{}", i)));
    });
    EXPECT_FALSE(s.at("win").shown()) << "hidden at the start";
    EXPECT_FALSE(s.at("lose").shown());
    s.at("cover-0").set_shown(false);
    s.at("cover-2").set_shown(false);
    s.engine->run_frames(3);
    EXPECT_FALSE(s.at("win").shown()) << "one cover left";
    s.at("cover-1").set_shown(false);
    s.engine->run_frames(1);
    EXPECT_TRUE(s.at("win").shown());
    }

    Scene empty([](engine::SceneObject& root) {
        auto& b = root.add_child("board").add<game::tenablee>();
        b.winPanel = &root.add_child("win");
    });
    empty.engine->run_frames(1);
    EXPECT_TRUE(empty.at("win").shown()) << "no covers at all: won at once";
}

TEST(TopTenBoard, TheMuteToggleStartsSetAndFlipsTheAudioPauseAndBar)
{
    Scene s([](engine::SceneObject& root) {
        auto& b = root.add_child("board").add<game::tenablee>();
        b.barrMUTE = &root.add_child("bar");
    });
    auto& board = *s.at("board").get<game::tenablee>();
    EXPECT_TRUE(board.mute);
    struct Press {
        bool paused;
        bool bar;
    };
    for (auto expected : { Press { false, false }, Press { true, true }, Press { false, false } }) {
        board.buttonMUTE();
        EXPECT_EQ(services::Audio::paused(), expected.paused);
        EXPECT_EQ(s.at("bar").shown(), expected.bar);
    }
    services::Audio::set_paused(false);
}

TEST(TopTenBoard, RevealButtonsFollowTheirCoversUpToTheShorterList)
{
    Scene s([](engine::SceneObject& root) {
        auto& w = root.add_child("watcher").add<game::ADSchekBUTON>();
        for (int i = 0; i < 3; ++i)
            w.buttons.emplace_back(&root.add_child(fmt::format("button-{}", i)).add<ui::Button>());
        for (int i = 0; i < 2; ++i)
            w.images.emplace_back(&root.add_child(fmt::format("cover-{}", i)));
    });
    auto button = [&](int i) { return s.at(fmt::format("button-{}", i)).get<ui::Button>(); };
    button(2)->set_interactable(false);
    s.at("cover-1").set_shown(false);
    s.engine->run_frames(1);
    EXPECT_TRUE(button(0)->interactable());
    EXPECT_FALSE(button(1)->interactable()) << "its answer is found";
    EXPECT_FALSE(button(2)->interactable()) << "no cover of its own: left as it was";
    button(1)->set_interactable(true);
    s.engine->run_frames(1);
    EXPECT_FALSE(button(1)->interactable()) << "the watcher prevails from the next frame on";
}

TEST(TopTenBoard, AnswerListsFollowTheLineRule)
{
    services::ScopedServices scoped;
    struct Case {
        char const* text;
        int nbr;
        size_t size;
        char const* answer;
    };
    for (auto c : { Case { "keeper\n\nstriker", 2, 3, "striker" }, Case { "keeper\n\nstriker", 1, 3, "" },
             Case { "keeper\n\nstriker\n", 3, 4, "" }, Case { "keeper\r\nsweeper\r\n", 1, 3, "sweeper" },
             Case { "  Libero \n", 0, 2, "libero" } }) {
        SCOPED_TRACE(c.text);
        auto file = scoped.dir() / "WordTENBALL.txt";
        ASSERT_TRUE(services::write_file(file, c.text));
        game::dataTENABLE d;
        d.words_file = file;
        d.nbr = c.nbr;
        d.ReadFile();
        EXPECT_EQ(d.GetWords().size(), c.size);
        EXPECT_EQ(d.GetWord(), c.answer);
    }
    game::dataTENABLE missing;
    missing.words_file = scoped.dir() / "none.txt";
    try {
        missing.ReadFile();
        ADD_FAILURE() << "a missing resource is an error";
    } catch (std::exception const& e) {
        EXPECT_STREQ(e.what(), "Words file is not accessible");
    }
    EXPECT_TRUE(missing.GetWords().empty());
}

TEST(TopTenBoard, WordSearchLogsOneLinePerWordAsListed)
{
    services::ScopedServices scoped;
    std::string words;
    for (int i = 0; i < 12; ++i)
        words += fmt::format("w{}\n", i);
    struct Case {
        std::string words;
        std::vector<std::string> asked;
        std::vector<std::string> lines;
    };
    for (auto const& c : std::vector<Case> {
             { words + "goal", { "Goal", "goal" }, { "The word 'Goal' ==> 12 ok", "The word 'goal' ==> 12 ok" } },
             { words + "Goal", { "Goal", "goal" },
                 { "The word 'Goal' is not found in the file.", "The word 'goal' is not found in the file." } },
             { words + "goal", {}, {} } }) {
        services::Log::clear_capture();
        auto file = scoped.dir() / "Words.txt";
        ASSERT_TRUE(services::write_file(file, c.words));
        game::wordSEARCH search;
        search.words_file = file;
        search.SearchWordNumbers(c.asked);
        EXPECT_EQ(messages("wordsearch"), c.lines);
    }
}

TEST(TopTenBoard, ABrokenLevelIsRefusedWithItsFileAndField)
{
    std::vector<std::string> const entries { "keeper", "Libero", "striker" };
    auto level = [](std::string const& answers) {
        return nlohmann::json::parse(fmt::format(
            R"({{"title": "t", "question": "q", "as_of": "1 May 2024", "source": "s", "answers": [{}]}})", answers));
    };
    struct Case {
        std::string answers;
        std::string error;
    };
    for (auto const& c : std::vector<Case> {
             { R"({"nbr": 7, "answer": "x", "label": "X"})", "lvl.json: answers[0].nbr 7 names no entry" },
             { R"({"nbr": 4294967298, "answer": "striker", "label": "S"})", "answers[0].nbr 4294967298 names no entry" },
             { R"({"nbr": -4294967294, "answer": "striker", "label": "S"})", "answers[0].nbr -4294967294 names no entry" },
             { R"({"nbr": 0, "answer": "striker", "label": "S"})", "answers[0].nbr 0 is \"keeper\" in WordTENBALL" },
             { R"({"nbr": 1, "answer": "Libero", "label": "L"})", "not in lower case" },
             { R"({"nbr": 2, "answer": "striker", "label": "S"}, {"nbr": 2, "answer": "striker", "label": "S"})",
                 "answers[1]: \"striker\" is named twice" },
             { R"({"nbr": 2, "answer": "striker"})", "answers[0]: \"label\" is missing" } }) {
        auto parsed = game::TopTenContent::parse(level(c.answers), entries, "lvl.json");
        ASSERT_FALSE(parsed) << c.answers;
        EXPECT_NE(parsed.error().find(c.error), std::string::npos) << parsed.error();
    }
    EXPECT_TRUE(game::TopTenContent::parse(level(R"({"nbr": 2, "answer": "striker", "label": "S"})"), entries, "lvl.json"));
}
