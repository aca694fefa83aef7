#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

#include <string>

namespace ui {

// A filled rounded rectangle in its colour, or its sprite (a PNG of the
// assets) tinted by that colour. fill_amount() < 1 draws only the left part
// (horizontal bars). drawn() false keeps the element in layout and hit tests
// but draws nothing.
class Image : public engine::Component {
    FQ_COMPONENT(Image)
public:
    engine::Color color() const { return m_color; }
    void set_color(engine::Color c) { m_color = c; }
    std::string const& sprite() const { return m_sprite; }
    void set_sprite(std::string name) { m_sprite = std::move(name); }
    float fill_amount() const { return m_fill_amount; }
    void set_fill_amount(float f) { m_fill_amount = f < 0 ? 0 : (f > 1 ? 1 : f); }
    bool drawn() const { return m_drawn; }
    void set_drawn(bool d) { m_drawn = d; }
    float corner_radius() const { return m_corner_radius; }
    void set_corner_radius(float r) { m_corner_radius = r; }
    // Whether the image catches the pointer (and so blocks what lies under it).
    bool catches_pointer() const { return m_catches_pointer; }
    void set_catches_pointer(bool c) { m_catches_pointer = c; }

private:
    engine::Color m_color { engine::Color::white() };
    std::string m_sprite;
    float m_fill_amount { 1 };
    bool m_drawn { true };
    float m_corner_radius { 12 };
    bool m_catches_pointer { true };
};

}
