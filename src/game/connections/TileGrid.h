#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

#include <vector>

namespace game {

// Lays its children out in rows of `columns` cells, in child order, and again
// whenever that order changes (a shuffle moves tiles by moving them among
// their siblings). Between changes it leaves positions alone, so tweens may
// move the tiles.
class TileGrid : public engine::Component {
    FQ_COMPONENT(TileGrid)
public:
    int columns { 4 };
    engine::Vec2 cell { 250, 140 };
    float gap { 12 };

    // Places every child now.
    void arrange();

protected:
    void on_create() override { arrange(); }
    void on_frame(float) override;

private:
    std::vector<engine::SceneObject const*> m_order;
};

}
