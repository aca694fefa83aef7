#include "game/connections/TileGrid.h"

#include "engine/SceneObject.h"

namespace game {

void TileGrid::arrange()
{
    auto& self = object();
    m_order.clear();
    int const cols = columns < 1 ? 1 : columns;
    auto const count = static_cast<int>(self.child_count());
    int const rows = (count + cols - 1) / cols;
    auto const box = self.rect().layout_box();
    float const grid_w = cols * cell.x + (cols - 1) * gap;
    float const grid_h = rows * cell.y + (rows - 1) * gap;
    float const left = (box.w - grid_w) / 2 + cell.x / 2;
    float const top = (box.h - grid_h) / 2 + cell.y / 2;
    for (int i = 0; i < count; ++i) {
        auto* child = self.child(static_cast<size_t>(i));
        m_order.push_back(child);
        child->rect().place({ left + (i % cols) * (cell.x + gap), top + (i / cols) * (cell.y + gap) }, cell);
    }
}

void TileGrid::on_frame(float)
{
    auto& self = object();
    bool same = m_order.size() == self.child_count();
    for (size_t i = 0; same && i < m_order.size(); ++i)
        same = m_order[i] == self.child(i);
    if (!same)
        arrange();
}

}
