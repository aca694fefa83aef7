#include "engine/Rect.h"

#include "engine/SceneObject.h"

#include <algorithm>

namespace engine {

Box Box::intersect(Box const& o) const
{
    float x0 = std::max(x, o.x);
    float y0 = std::max(y, o.y);
    float x1 = std::min(x + w, o.x + o.w);
    float y1 = std::min(y + h, o.y + o.h);
    return { x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0) };
}

void Rect::copy_settings_from(Rect const& o)
{
    m_anchor_min = o.m_anchor_min;
    m_anchor_max = o.m_anchor_max;
    m_pivot = o.m_pivot;
    m_size = o.m_size;
    m_position = o.m_position;
    m_scale = o.m_scale;
}

void Rect::stretch(float inset)
{
    m_anchor_min = { 0, 0 };
    m_anchor_max = { 1, 1 };
    m_pivot = { 0.5f, 0.5f };
    m_size = { -2 * inset, -2 * inset };
    m_position = { 0, 0 };
}

void Rect::place(Vec2 center, Vec2 size)
{
    m_anchor_min = { 0, 0 };
    m_anchor_max = { 0, 0 };
    m_pivot = { 0.5f, 0.5f };
    m_size = size;
    m_position = center;
}

Rect::Affine Rect::Affine::then(Affine const& outer) const
{
    // outer(inner(p)) = outer.s * (s * p + t) + outer.t
    return { sx * outer.sx, sy * outer.sy, tx * outer.sx + outer.tx, ty * outer.sy + outer.ty };
}

Box Rect::parent_layout_box() const
{
    if (auto* parent = m_owner->parent())
        return parent->rect().layout_box();
    return { 0, 0, reference_size.x, reference_size.y };
}

Box Rect::layout_box() const
{
    Box p = parent_layout_box();
    float ax0 = p.x + m_anchor_min.x * p.w;
    float ax1 = p.x + m_anchor_max.x * p.w;
    float ay0 = p.y + m_anchor_min.y * p.h;
    float ay1 = p.y + m_anchor_max.y * p.h;
    float w = (ax1 - ax0) + m_size.x;
    float h = (ay1 - ay0) + m_size.y;
    float px = lerp(ax0, ax1, m_pivot.x) + m_position.x;
    float py = lerp(ay0, ay1, m_pivot.y) + m_position.y;
    return { px - m_pivot.x * w, py - m_pivot.y * h, w, h };
}

Vec2 Rect::pivot_point() const
{
    Box b = layout_box();
    return { b.x + m_pivot.x * b.w, b.y + m_pivot.y * b.h };
}

Rect::Affine Rect::parent_to_scene() const
{
    if (auto* parent = m_owner->parent())
        return parent->rect().self_to_scene();
    return {};
}

Rect::Affine Rect::self_to_scene() const
{
    Vec2 pv = pivot_point();
    // Scale about the pivot point, then whatever the parents do.
    Affine own { m_scale.x, m_scale.y, pv.x - pv.x * m_scale.x, pv.y - pv.y * m_scale.y };
    return own.then(parent_to_scene());
}

Box Rect::scene_box() const
{
    Box b = layout_box();
    Affine t = self_to_scene();
    Vec2 a = t.apply({ b.x, b.y });
    Vec2 c = t.apply({ b.x + b.w, b.y + b.h });
    return { std::min(a.x, c.x), std::min(a.y, c.y), std::abs(c.x - a.x), std::abs(c.y - a.y) };
}

Vec2 Rect::scene_position() const
{
    return parent_to_scene().apply(pivot_point());
}

void Rect::set_scene_position(Vec2 scene)
{
    Affine t = parent_to_scene();
    if (t.sx == 0 || t.sy == 0)
        return;
    Vec2 wanted = t.invert(scene);
    Vec2 current = pivot_point();
    m_position = m_position + (wanted - current);
}

Vec2 Rect::to_scene(Vec2 local) const
{
    return self_to_scene().apply(local);
}

Vec2 Rect::from_scene(Vec2 scene) const
{
    Affine t = self_to_scene();
    if (t.sx == 0 || t.sy == 0)
        return {};
    return t.invert(scene);
}

}
