#include "support/TestEngine.h"

#include "engine/SceneObject.h"
#include "game/lineup/ControlGame.h"
#include "services/Audio.h"
#include "services/ScopedServices.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/Label.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <optional>

using engine::SceneObject;
using game::ControlGame;

namespace {

// A bare board: eleven slot buttons, right and wrong marks (hidden), the
// three bars with labels, eleven search boxes and the panels. The tests set
// what a slot picker's check would set and read what the board makes of it.
class Board {
public:
    explicit Board(int nbr_button_work = 11, int slots = 11)
        : m_engine({ { "lineup", [=](SceneObject& root) { build(root, nbr_button_work, slots); } } })
    {
        EXPECT_TRUE(m_engine->load_scene_now("lineup"));
        frame();
    }
    ~Board() { services::Audio::set_paused(false); }

    void frame() { m_engine->run_frame(1.0f / 60); }
    SceneObject& at(std::string const& path)
    {
        auto* o = m_engine->scene()->root().find_path(path);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }
    ControlGame& board() { return *at("board").get<ControlGame>(); }
    // What a slot picker's check leaves: a mark shown and the slot settled.
    void settle(int slot, bool right)
    {
        at(fmt::format("{}-{}", right ? "right" : "wrong", slot)).set_shown(true);
        at(fmt::format("slot-{}", slot)).get<ui::Button>()->set_interactable(false);
    }
    float fill(char const* bar) { return at(bar).get<ui::Image>()->fill_amount(); }
    std::string text(char const* label) { return at(label).get<ui::Label>()->text(); }
    bool shown(std::string const& path) { return at(path).shown(); }

private:
    static void build(SceneObject& root, int nbr_button_work, int slots)
    {
        auto& board = root.add_child("board").add<ControlGame>();
        board.nbrBUTTONwork = nbr_button_work;
        for (int k = 1; k <= slots; ++k) {
            board.buttons.emplace_back(&root.add_child(fmt::format("slot-{}", k)).add<ui::Button>());
            auto& right = root.add_child(fmt::format("right-{}", k));
            right.set_shown(false);
            board.img.emplace_back(&right);
            auto& wrong = root.add_child(fmt::format("wrong-{}", k));
            wrong.set_shown(false);
            board.images.emplace_back(&wrong);
        }
        for (int k = 1; k <= 11; ++k) {
            auto& box = root.add_child(fmt::format("Sb-{}", k));
            box.set_shown(false);
            board.search_box(k) = &box;
        }
        auto bar = [&](char const* name) { return &root.add_child(name).add<ui::Image>(); };
        auto label = [&](char const* name) {
            auto& l = root.add_child(name).add<ui::Label>();
            l.set_text("-");
            return &l;
        };
        board.totalIMG = bar("totalIMG");
        board.TEXTtotal = label("TEXTtotal");
        board.IMGfallls = bar("IMGfallls");
        board.txtFALSE = label("txtFALSE");
        board.imgcorcct = bar("imgcorcct");
        board.txtCORCT = label("txtCORCT");
        for (auto* name : { "gameOverPanel", "winPanel", "PANELpause", "howToPlay", "gameOver", "barrMUTE" })
            root.add_child(name);
        board.gameOverPanel = root.child("gameOverPanel");
        board.winPanel = root.child("winPanel");
        board.PANELpause = root.child("PANELpause");
        board.howToPlay = root.child("howToPlay");
        board.gameOver = root.child("gameOver");
        board.barrMUTE = root.child("barrMUTE");
    }

    services::ScopedServices m_services;
    testing_support::TestEngine m_engine;
};

}

TEST(LineupBoard, StartsWithEmptyBarsZeroLabelsAndBothPanelsHidden)
{
    Board b;
    for (auto* bar : { "totalIMG", "IMGfallls", "imgcorcct" })
        EXPECT_EQ(b.fill(bar), 0) << bar;
    for (auto* label : { "TEXTtotal", "txtFALSE", "txtCORCT" })
        EXPECT_EQ(b.text(label), "0") << label;
    EXPECT_FALSE(b.shown("gameOverPanel"));
    EXPECT_FALSE(b.shown("winPanel"));
}

// The counts of one frame after some slots were settled: right slots, wrong
// slots, the win target, then what the bars, labels and panels show.
TEST(LineupBoard, CountsWhatTheSceneShowsAndEndsTheLevelFromTheCounts)
{
    struct Case {
        char const* what;
        std::vector<int> right, wrong;
        int work;
        bool won, lost;
    };
    std::vector<Case> const cases {
        { "a right pick in slot 4", { 4 }, {}, 11, false, false },
        { "one wrong pick", {}, { 2 }, 11, false, false },
        { "the third wrong mark loses", { 1 }, { 2, 3, 4 }, 11, false, true },
        { "four wrong marks at once: only exactly three loses", {}, { 1, 2, 3, 4 }, 11, false, false },
        { "nine right and two wrong win", { 1, 2, 3, 4, 5, 6, 7, 8, 9 }, { 10, 11 }, 11, true, false },
        { "ten settled without a wrong mark do not win", { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10 }, {}, 11, false, false },
        { "the target counts settled slots, not right ones", { 1 }, { 2, 3 }, 3, true, false },
        { "more settled than the target is no win", { 1, 2, 3, 4 }, {}, 3, false, false },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.what);
        Board b(c.work);
        for (int k : c.right)
            b.settle(k, true);
        for (int k : c.wrong)
            b.settle(k, false);
        b.frame();
        auto const right = static_cast<int>(c.right.size());
        auto const wrong = static_cast<int>(c.wrong.size());
        EXPECT_EQ(b.text("txtCORCT"), std::to_string(right));
        EXPECT_EQ(b.text("txtFALSE"), std::to_string(wrong));
        EXPECT_EQ(b.text("TEXTtotal"), std::to_string(right + wrong));
        EXPECT_FLOAT_EQ(b.fill("imgcorcct"), right / 11.0f);
        EXPECT_FLOAT_EQ(b.fill("IMGfallls"), std::min(1.0f, wrong / 3.0f));
        EXPECT_FLOAT_EQ(b.fill("totalIMG"), (right + wrong) / 11.0f);
        EXPECT_EQ(b.shown("winPanel"), c.won);
        EXPECT_EQ(b.shown("gameOverPanel"), c.lost);
    }
}

TEST(LineupBoard, ThePanelsStayShownAndATargetOfZeroWinsOnTheFirstFrame)
{
    {
        Board b;
        for (int k : { 1, 2, 3 })
            b.settle(k, false);
        b.frame();
        ASSERT_TRUE(b.shown("gameOverPanel"));
        b.settle(4, false);
        b.frame();
        EXPECT_TRUE(b.shown("gameOverPanel")) << "four wrong marks: nothing hides the panel";
        EXPECT_FALSE(b.shown("winPanel"));
    }
    {
        Board b(0);
        EXPECT_TRUE(b.shown("winPanel"));
    }
    {
        Board b(12);
        for (int k = 1; k <= 11; ++k)
            b.settle(k, true);
        b.frame();
        EXPECT_FALSE(b.shown("winPanel")) << "more than the slots there are can never be settled";
    }
}

TEST(LineupBoard, SlotHandlersOpenOneSearchBoxAndExitClosesThemAll)
{
    Board b;
    auto& board = b.board();
    board.bt7();
    EXPECT_TRUE(b.shown("Sb-7"));
    board.bt3();
    EXPECT_TRUE(b.shown("Sb-3"));
    EXPECT_FALSE(b.shown("Sb-7"));
    board.bt1();
    board.bt11();
    for (int k = 1; k <= 11; ++k)
        EXPECT_EQ(b.shown(fmt::format("Sb-{}", k)), k == 11) << k;
    board.exitsearchh();
    for (int k = 1; k <= 11; ++k)
        EXPECT_FALSE(b.shown(fmt::format("Sb-{}", k))) << k;
}

TEST(LineupBoard, PanelsAndTheMuteToggle)
{
    Board b;
    auto& board = b.board();
    board.pause_on();
    board.how();
    EXPECT_TRUE(b.shown("PANELpause"));
    EXPECT_TRUE(b.shown("howToPlay"));
    board.NOhow();
    EXPECT_FALSE(b.shown("howToPlay"));
    board.pause_of();
    EXPECT_FALSE(b.shown("PANELpause"));
    EXPECT_TRUE(b.shown("gameOver")) << "pause_of hides the pause panel only";
    board.pause_on();
    board.resume();
    EXPECT_FALSE(b.shown("PANELpause"));
    EXPECT_FALSE(b.shown("gameOver"));

    // The flag starts set: the first press clears the pause and hides the bar.
    struct Press {
        bool paused, bar;
    };
    for (auto [paused, bar] : { Press { false, false }, Press { true, true }, Press { false, false } }) {
        board.buttonMUTE();
        EXPECT_EQ(services::Audio::paused(), paused);
        EXPECT_EQ(b.shown("barrMUTE"), bar);
    }
}
