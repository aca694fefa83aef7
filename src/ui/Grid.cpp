#include "ui/Grid.h"

#include "engine/SceneObject.h"

#include <algorithm>
#include <vector>

namespace ui {

namespace {

// The size of one cell along an axis: fixed, or an even share of `room`.
float cell_extent(float fixed, float room, float spacing, size_t count)
{
    if (fixed > 0 || count == 0)
        return fixed;
    float left = room - spacing * static_cast<float>(count - 1);
    return std::max(0.0f, left / static_cast<float>(count));
}

}

void Grid::rebuild_layout()
{
    auto& container = object();
    std::vector<engine::SceneObject*> cells;
    for (size_t i = 0; i < container.child_count(); ++i) {
        auto* child = container.child(i);
        if (child->shown() && !child->removal_pending())
            cells.push_back(child);
    }
    m_rows = (cells.size() + m_columns - 1) / m_columns;
    auto box = container.rect().layout_box();
    float w = cell_extent(m_cell_size.x, box.w - 2 * m_padding, m_spacing.x, m_columns);
    float h = cell_extent(m_cell_size.y, box.h - 2 * m_padding, m_spacing.y, m_rows);
    for (size_t i = 0; i < cells.size(); ++i) {
        auto column = static_cast<float>(i % m_columns);
        auto row = static_cast<float>(i / m_columns);
        auto& r = cells[i]->rect();
        r.set_anchors({ 0, 0 }, { 0, 0 });
        r.set_pivot({ 0, 0 });
        r.set_size({ w, h });
        r.set_position({ m_padding + column * (w + m_spacing.x), m_padding + row * (h + m_spacing.y) });
    }
}

}
