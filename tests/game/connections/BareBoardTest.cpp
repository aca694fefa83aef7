#include "engine/SceneObject.h"
#include "game/connections/connections.h"
#include "services/ScopedServices.h"
#include "support/TestEngine.h"
#include "tween/TweenRunner.h"
#include "ui/Button.h"
#include "ui/Image.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// A board the test wires by hand: `tiles` plain buttons (the first
// `without_image` have no image), four groups of four in build order, and
// `help` clue objects, all hidden.
struct BareBoard {
    BareBoard(size_t help, size_t without_image = 0)
    {
        tween::runner().clear();
        engine->add_frame_hook([](float game_dt, float real_dt) { tween::runner().update(game_dt, real_dt); });
        auto& root = engine->start_empty_scene("level", 1).root();
        auto& grid = root.add_child("tiles");
        // Wired while hidden: the board's set-up runs when it is first shown.
        auto& board_object = root.add_child("board");
        board_object.set_shown(false);
        board = &board_object.add<game::connections>();
        std::vector<engine::Weak<ui::Button>>* lists[] { &board->correctButtons1, &board->correctButtons2,
            &board->correctButtons3, &board->correctButtons4 };
        for (size_t i = 0; i < 16; ++i) {
            auto& tile = grid.add_child("tile-" + std::to_string(i));
            if (i >= without_image)
                tile.add<ui::Image>().set_color(board->defaultColor);
            auto& button = tile.add<ui::Button>();
            tiles.push_back(&button);
            board->buttons.emplace_back(&button);
            lists[i / 4]->emplace_back(&button);
        }
        for (size_t i = 0; i < help; ++i) {
            auto& clue = root.add_child("clue-" + std::to_string(i));
            clue.set_shown(false);
            board->gamobjectHELP.emplace_back(&clue);
        }
        board_object.set_shown(true);
        engine->run_frame(1.0f / 60);
    }
    ~BareBoard() { tween::runner().clear(); }

    void frames(int n) { engine->run_frames(n); }
    std::set<size_t> shown_clues() const
    {
        std::set<size_t> out;
        for (size_t i = 0; i < board->gamobjectHELP.size(); ++i) {
            if (board->gamobjectHELP[i]->shown())
                out.insert(i);
        }
        return out;
    }

    services::ScopedServices services;
    testing_support::TestEngine engine;
    game::connections* board {};
    std::vector<ui::Button*> tiles;
};

} // namespace

TEST(ConnectionsBareBoard, SixHelpObjectsShowThreePairsOnceEachThenNothingNew)
{
    {
        BareBoard b(6);
        std::set<int32_t> pairs;
        for (int call = 0; call < 3; ++call) {
            b.board->selectIMG();
            pairs.insert(b.board->activated_pairs().back());
        }
        EXPECT_EQ(pairs.size(), 3u);
        EXPECT_EQ(b.shown_clues(), (std::set<size_t> { 0, 1, 2, 3, 4, 5 }));
        b.board->selectIMG();
        EXPECT_EQ(b.board->activated_pairs().size(), 1u);
        EXPECT_EQ(b.shown_clues().size(), 6u) << "nothing hidden, nothing new";
    }
    // An odd object out is never shown; fewer than two means nothing to show.
    {
        BareBoard odd(3);
        for (int call = 0; call < 3; ++call)
            odd.board->selectIMG();
        EXPECT_EQ(odd.shown_clues(), (std::set<size_t> { 0, 1 }));
    }
    BareBoard lone(1);
    lone.board->selectIMG();
    EXPECT_TRUE(lone.shown_clues().empty());
    EXPECT_TRUE(lone.board->activated_pairs().empty());
}

TEST(ConnectionsBareBoard, TilesWithoutAnImageAreShakenAndShrunkButNeverColoured)
{
    {
        BareBoard b(2, 4);
        // Group 1 (the image-less tiles) found: shrunk and hidden all the same.
        for (size_t i = 0; i < 4; ++i)
            b.tiles[i]->click();
        EXPECT_EQ(b.board->currentCORRECT, 3);
        b.frames(140);
        for (size_t i = 0; i < 4; ++i)
            EXPECT_FALSE(b.tiles[i]->object().shown()) << i;
    }
    // A wrong selection with an image-less tile in it.
    BareBoard w(2, 1);
    for (size_t i : { 0, 4, 8, 12 })
        w.tiles[i]->click();
    EXPECT_EQ(w.board->currentHealth, 3);
    EXPECT_EQ(w.tiles[4]->object().get<ui::Image>()->color(), w.board->incorrectColor);
    w.frames(10);
    EXPECT_NE(w.tiles[0]->object().rect().position().x, 0) << "the image-less tile shakes too";
    w.frames(90);
    EXPECT_TRUE(w.tiles[0]->interactable());
}

TEST(ConnectionsBareBoard, AGroupListWithATileTwiceNeverMatchesFourTiles)
{
    BareBoard b(2);
    b.board->correctButtons2[3] = b.board->correctButtons2[0];
    for (size_t i : { 4, 5, 6, 7 })
        b.tiles[i]->click();
    EXPECT_EQ(b.board->currentCORRECT, 4);
    EXPECT_EQ(b.board->currentHealth, 3) << "judged wrong";
    EXPECT_FALSE(b.board->IsAllCorrect(b.board->correctButtons2));
}
