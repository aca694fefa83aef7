#pragma once

#include "engine/Action.h"
#include "engine/Weak.h"
#include "ui/Control.h"

namespace ui {

class Image;

// A horizontal slider from min to max. Pressing or dragging sets the value
// from the pointer's position; the fill image shows the value as its fill
// amount. set_value() from code reports a change like a drag.
class Slider : public Control {
    FQ_COMPONENT(Slider)
public:
    engine::Action<float> on_changed;

    float value() const { return m_value; }
    void set_value(float);
    float min() const { return m_min; }
    float max() const { return m_max; }
    void set_range(float min, float max);
    bool whole_numbers() const { return m_whole; }
    void set_whole_numbers(bool w) { m_whole = w; }
    // 0 to 1 along the range.
    float normalized() const;
    void set_fill(Image*);

    void on_press(engine::Vec2 p) override { follow(p); }
    void on_drag(engine::Vec2 p) override { follow(p); }
    bool yields_drag_to_scroll() const override { return false; }

protected:
    void on_create() override { refresh_fill(); }

private:
    void follow(engine::Vec2 scene_point);
    void refresh_fill();
    float m_value { 0 };
    float m_min { 0 };
    float m_max { 1 };
    bool m_whole { false };
    engine::Weak<Image> m_fill;
};

}
