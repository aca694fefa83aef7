#include "game/shell/MirrorInRtl.h"

#include "engine/SceneObject.h"
#include "services/Locales.h"
#include "services/Services.h"

namespace game {

void MirrorInRtl::follow()
{
    auto const* locales = services::services().locales;
    bool const want = locales && locales->ready() && locales->right_to_left();
    if (want == m_mirrored)
        return;
    m_mirrored = want;
    auto& row = object();
    for (size_t i = 0; i < row.child_count(); ++i) {
        auto& rect = row.child(i)->rect();
        auto lo = rect.anchor_min(), hi = rect.anchor_max();
        if (lo.x != hi.x)
            continue; // stretched across the row: already symmetric
        rect.set_anchors({ 1 - lo.x, lo.y }, { 1 - hi.x, hi.y });
        rect.set_pivot({ 1 - rect.pivot().x, rect.pivot().y });
        rect.set_position({ -rect.position().x, rect.position().y });
    }
}

}
