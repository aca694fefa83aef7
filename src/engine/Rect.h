#pragma once

#include "engine/Math.h"

namespace engine {

class SceneObject;

// An axis-aligned box in the scene, in layout units (the reference layout is
// 1080 x 1920, x to the right, y DOWN). Every scene object has one.
//
// Placement against the parent's box:
//   anchor box  = the part of the parent box between anchor_min and anchor_max
//   own size    = anchor box size + size()
//   pivot point = the point of the anchor box at pivot(), moved by position()
//   own box     = the box of that size whose pivot() point is the pivot point
// scale() scales the box and all its children about the pivot point.
struct Box {
    float x { 0 };
    float y { 0 };
    float w { 0 };
    float h { 0 };
    bool contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
    Vec2 center() const { return { x + w / 2, y + h / 2 }; }
    Box intersect(Box const&) const;
    friend bool operator==(Box const&, Box const&) = default;
};

class Rect {
public:
    static constexpr Vec2 reference_size { 1080, 1920 };

    explicit Rect(SceneObject& owner) : m_owner(&owner) { }
    Rect(Rect const&) = delete;
    Rect& operator=(Rect const&) = delete;
    void copy_settings_from(Rect const&);

    Vec2 anchor_min() const { return m_anchor_min; }
    Vec2 anchor_max() const { return m_anchor_max; }
    Vec2 pivot() const { return m_pivot; }
    Vec2 size() const { return m_size; }
    Vec2 position() const { return m_position; }
    Vec3 scale() const { return m_scale; }
    void set_anchors(Vec2 min, Vec2 max) { m_anchor_min = min; m_anchor_max = max; }
    void set_pivot(Vec2 p) { m_pivot = p; }
    void set_size(Vec2 s) { m_size = s; }
    void set_position(Vec2 p) { m_position = p; }
    void set_scale(Vec3 s) { m_scale = s; }

    // Convenience placements.
    void stretch(float inset = 0); // fill the parent, inset on every side
    void place(Vec2 center_in_parent_from_top_left, Vec2 size); // anchors and pivot top-left/centre

    // The box in the parent's layout frame, before any scale.
    Box layout_box() const;
    // The box as drawn in the scene, with every scale above applied.
    Box scene_box() const;
    // The pivot point in scene coordinates.
    Vec2 scene_position() const;
    void set_scene_position(Vec2);

    // Maps a point of this object's layout frame (the frame its children are
    // laid out in) to scene coordinates, and back.
    Vec2 to_scene(Vec2 local) const;
    Vec2 from_scene(Vec2 scene) const;

private:
    struct Affine {
        float sx { 1 }, sy { 1 }, tx { 0 }, ty { 0 };
        Vec2 apply(Vec2 p) const { return { p.x * sx + tx, p.y * sy + ty }; }
        Vec2 invert(Vec2 p) const { return { (p.x - tx) / sx, (p.y - ty) / sy }; }
        Affine then(Affine const& outer) const;
    };
    Box parent_layout_box() const;
    Vec2 pivot_point() const; // in the parent's layout frame
    Affine parent_to_scene() const;
    Affine self_to_scene() const; // this object's children frame

    SceneObject* m_owner;
    Vec2 m_anchor_min { 0.5f, 0.5f };
    Vec2 m_anchor_max { 0.5f, 0.5f };
    Vec2 m_pivot { 0.5f, 0.5f };
    Vec2 m_size { 100, 100 };
    Vec2 m_position { 0, 0 };
    Vec3 m_scale { 1, 1, 1 };
};

}
