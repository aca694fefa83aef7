#include "game/connections/TileKeys.h"

#include "engine/SceneObject.h"
#include "ui/Button.h"
#include "ui/InputRouter.h"

#include <vector>

namespace game {

namespace {

std::vector<engine::SceneObject*> shown_tiles(engine::SceneObject const& grid)
{
    std::vector<engine::SceneObject*> out;
    for (size_t i = 0; i < grid.child_count(); ++i) {
        auto* c = grid.child(i);
        if (c->shown() && c->get<ui::Button>())
            out.push_back(c);
    }
    return out;
}

}

engine::SceneObject* TileKeys::focused_tile() const
{
    auto tiles = shown_tiles(object());
    if (m_focus < 0 || tiles.empty())
        return nullptr;
    return tiles[static_cast<size_t>(m_focus) < tiles.size() ? static_cast<size_t>(m_focus) : tiles.size() - 1];
}

void TileKeys::handle_key(std::string const& name)
{
    auto const count = static_cast<int>(shown_tiles(object()).size());
    if (count == 0)
        return;
    int step = 0;
    if (name == "Left")
        step = -1;
    else if (name == "Right")
        step = 1;
    else if (name == "Up")
        step = -columns;
    else if (name == "Down")
        step = columns;
    if (step != 0) {
        if (m_focus < 0) {
            m_focus = 0;
        } else {
            int const next = m_focus + step;
            // Left and Right wrap around the grid; Up and Down stop at its edge.
            if (step == 1 || step == -1)
                m_focus = (next + count) % count;
            else if (next >= 0 && next < count)
                m_focus = next;
        }
        on_frame(0);
        return;
    }
    if (name != "Space" && name != "Return")
        return;
    auto* tile = focused_tile();
    auto* router = ui::InputRouter::active();
    if (!tile || !router)
        return;
    // Through the router's hit test, so a panel over the board takes the tap.
    if (router->control_at(tile->rect().scene_box().center()) == tile->get<ui::Button>())
        tile->get<ui::Button>()->click();
}

void TileKeys::on_frame(float)
{
    auto* r = ring.get();
    if (!r)
        return;
    auto const count = static_cast<int>(shown_tiles(object()).size());
    if (m_focus >= count)
        m_focus = count - 1;
    auto* tile = focused_tile();
    r->set_shown(tile != nullptr);
    if (!tile)
        return;
    r->rect().set_scene_position(tile->rect().scene_box().center());
    r->rect().set_scale(tile->rect().scale());
}

}
