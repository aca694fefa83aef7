#include "ui/ScrollList.h"

#include "engine/SceneObject.h"

#include <algorithm>

namespace ui {

void ScrollList::set_content(engine::SceneObject* content)
{
    m_content = content;
    rebuild_layout();
}

float ScrollList::max_scroll() const
{
    float viewport = object().rect().layout_box().h;
    return std::max(0.0f, m_content_height - viewport);
}

void ScrollList::set_scroll(float s)
{
    m_scroll = std::clamp(s, 0.0f, max_scroll());
    if (auto* content = m_content.get())
        content->rect().set_position({ 0, -m_scroll });
}

void ScrollList::rebuild_layout()
{
    auto* content = m_content.get();
    if (!content)
        return;
    float y = m_padding;
    bool any = false;
    for (size_t i = 0; i < content->child_count(); ++i) {
        auto* item = content->child(i);
        if (!item->shown() || item->removal_pending())
            continue;
        if (any)
            y += m_spacing;
        any = true;
        auto& r = item->rect();
        float h = r.size().y;
        if (r.anchor_min().y != r.anchor_max().y) {
            // A vertically stretched item has no height of its own here.
            h = r.layout_box().h;
        }
        r.set_anchors({ r.anchor_min().x, 0 }, { r.anchor_max().x, 0 });
        r.set_pivot({ r.pivot().x, 0 });
        r.set_size({ r.size().x, h });
        r.set_position({ r.position().x, y });
        y += h;
    }
    y += m_padding;
    m_content_height = any ? y : 0;
    auto& cr = content->rect();
    cr.set_anchors({ 0, 0 }, { 1, 0 });
    cr.set_pivot({ 0.5f, 0 });
    cr.set_size({ 0, m_content_height });
    set_scroll(m_scroll);
}

}
