#include "ui/Slider.h"

#include "engine/SceneObject.h"
#include "ui/Image.h"

#include <algorithm>
#include <cmath>

namespace ui {

void Slider::set_range(float min, float max)
{
    m_min = min;
    m_max = std::max(min, max);
    set_value(m_value);
}

void Slider::set_value(float v)
{
    v = std::clamp(v, m_min, m_max);
    if (m_whole)
        v = std::round(v);
    if (v == m_value) {
        refresh_fill();
        return;
    }
    m_value = v;
    refresh_fill();
    on_changed.invoke(m_value);
}

float Slider::normalized() const
{
    return m_max > m_min ? (m_value - m_min) / (m_max - m_min) : 0;
}

void Slider::set_fill(Image* fill)
{
    m_fill = fill;
    refresh_fill();
}

void Slider::refresh_fill()
{
    if (auto* fill = m_fill.get())
        fill->set_fill_amount(normalized());
}

void Slider::follow(engine::Vec2 p)
{
    auto box = object().rect().scene_box();
    if (box.w <= 0)
        return;
    float t = std::clamp((p.x - box.x) / box.w, 0.0f, 1.0f);
    set_value(m_min + t * (m_max - m_min));
}

}
