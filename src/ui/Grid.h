#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

#include <cstddef>

namespace ui {

// Lays the shown children of its object out in rows and columns, in sibling
// order: the first `columns` children make the top row, left to right, the
// next ones the row below, and so on. Reordering the siblings
// (SceneObject::set_sibling_index) reorders the grid; hidden children and
// children waiting for removal take no cell.
//
// Every child is placed by its top-left corner with the cell's size. A cell
// size of 0 on an axis means "share the container": the width (height) left
// after padding and spacing is split evenly between the columns (rows).
// The layout is redone every frame, or at once by rebuild_layout().
//
//     auto& grid = board.add<ui::Grid>();
//     grid.set_columns(4);
//     grid.set_spacing({ 12, 12 });   // 16 tiles: 4 x 4, filling the board
class Grid : public engine::Component {
    FQ_COMPONENT(Grid)
public:
    size_t columns() const { return m_columns; }
    void set_columns(size_t c) { m_columns = c == 0 ? 1 : c; }
    engine::Vec2 cell_size() const { return m_cell_size; }
    void set_cell_size(engine::Vec2 s) { m_cell_size = s; }
    engine::Vec2 spacing() const { return m_spacing; }
    void set_spacing(engine::Vec2 s) { m_spacing = s; }
    float padding() const { return m_padding; }
    void set_padding(float p) { m_padding = p; }

    // Rows in use after the last layout.
    size_t rows() const { return m_rows; }

    void rebuild_layout();

protected:
    void on_create() override { rebuild_layout(); }
    void on_frame(float) override { rebuild_layout(); }

private:
    size_t m_columns { 1 };
    engine::Vec2 m_cell_size { 0, 0 };
    engine::Vec2 m_spacing { 0, 0 };
    float m_padding { 0 };
    size_t m_rows { 0 };
};

}
