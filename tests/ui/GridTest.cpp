#include "engine/SceneObject.h"
#include "support/TestEngine.h"
#include "ui/Grid.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using testing_support::TestEngine;

namespace {

struct Board {
    TestEngine e;
    engine::SceneObject* board { nullptr };
    ui::Grid* grid { nullptr };
    std::vector<engine::SceneObject*> tiles;

    explicit Board(int count)
    {
        board = &e->start_empty_scene().root().add_child("board");
        board->rect().place({ 540, 960 }, { 400, 300 });
        for (int i = 0; i < count; ++i)
            tiles.push_back(&board->add_child("tile" + std::to_string(i)));
        grid = &board->add<ui::Grid>();
        grid->set_columns(2);
        grid->set_spacing({ 10, 10 });
        grid->set_padding(5);
    }
    // A tile's top-left corner relative to the board's.
    engine::Vec2 corner(engine::SceneObject& o) const
    {
        auto t = o.rect().layout_box();
        auto c = board->rect().layout_box();
        return { t.x - c.x, t.y - c.y };
    }
};

}

TEST(Grid, FillsRowsInSiblingOrderAndSharesTheContainer)
{
    Board b(5);
    b.grid->rebuild_layout();
    EXPECT_EQ(b.grid->rows(), 3u);
    // 400 wide: (390 - 10) / 2 = 190 a cell; 300 high: (290 - 20) / 3 = 90.
    struct Case {
        int tile;
        engine::Vec2 corner;
    };
    Case const cases[] = { { 0, { 5, 5 } }, { 1, { 205, 5 } }, { 2, { 5, 105 } }, { 3, { 205, 105 } },
        { 4, { 5, 205 } } };
    for (auto const& c : cases) {
        auto& tile = *b.tiles[static_cast<size_t>(c.tile)];
        EXPECT_FLOAT_EQ(b.corner(tile).x, c.corner.x) << tile.name();
        EXPECT_FLOAT_EQ(b.corner(tile).y, c.corner.y) << tile.name();
        EXPECT_FLOAT_EQ(tile.rect().layout_box().w, 190);
        EXPECT_FLOAT_EQ(tile.rect().layout_box().h, 90);
    }
}

TEST(Grid, ReorderingOrHidingSiblingsMovesTheCellsOnTheNextFrame)
{
    Board b(4);
    b.grid->set_cell_size({ 50, 40 });
    b.e->run_frame(1.0f / 60);
    b.tiles[3]->set_sibling_index(0);
    b.tiles[1]->set_shown(false);
    b.e->run_frame(1.0f / 60);
    // Order now 3, 0, (1 hidden), 2.
    EXPECT_FLOAT_EQ(b.corner(*b.tiles[3]).x, 5);
    EXPECT_FLOAT_EQ(b.corner(*b.tiles[0]).x, 65);
    EXPECT_FLOAT_EQ(b.corner(*b.tiles[2]).x, 5);
    EXPECT_FLOAT_EQ(b.corner(*b.tiles[2]).y, 55);
    EXPECT_EQ(b.grid->rows(), 2u);
    EXPECT_FLOAT_EQ(b.tiles[0]->rect().layout_box().w, 50);
}
