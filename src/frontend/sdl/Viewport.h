#pragma once

#include "engine/Math.h"
#include "engine/Rect.h"

#include <algorithm>

namespace frontend {

// Where the 1080 x 1920 reference layout lands on a surface of any size: the
// largest scale that keeps its aspect, centred, with bars on the other axis.
struct Viewport {
    float scale { 1 };
    float offset_x { 0 };
    float offset_y { 0 };
    int width { 0 };
    int height { 0 };

    static Viewport fit(int width, int height)
    {
        auto ref = engine::Rect::reference_size;
        Viewport v;
        v.width = width;
        v.height = height;
        v.scale = std::min(static_cast<float>(width) / ref.x, static_cast<float>(height) / ref.y);
        v.offset_x = (static_cast<float>(width) - ref.x * v.scale) / 2;
        v.offset_y = (static_cast<float>(height) - ref.y * v.scale) / 2;
        return v;
    }

    engine::Vec2 to_pixels(engine::Vec2 scene) const { return { offset_x + scene.x * scale, offset_y + scene.y * scale }; }
    engine::Vec2 to_scene(engine::Vec2 pixels) const { return { (pixels.x - offset_x) / scale, (pixels.y - offset_y) / scale }; }
    engine::Box to_pixels(engine::Box b) const { return { offset_x + b.x * scale, offset_y + b.y * scale, b.w * scale, b.h * scale }; }
    // The reference area itself, in pixels.
    engine::Box area() const { return to_pixels(engine::Box { 0, 0, engine::Rect::reference_size.x, engine::Rect::reference_size.y }); }
};

}
