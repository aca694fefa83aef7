#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

#include <string>

namespace ui {

enum class Align { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

// A text label. With rich text on, the tags <b>, <i>, <color=#RRGGBB>,
// <size=N> and their closing forms style the text and are not shown.
class Label : public engine::Component {
    FQ_COMPONENT(Label)
public:
    std::string const& text() const { return m_text; }
    void set_text(std::string t)
    {
        if (t != m_text) {
            m_text = std::move(t);
            ++m_revision;
        }
    }
    // The text as a player reads it: rich-text tags removed.
    std::string plain_text() const;

    engine::Color color() const { return m_color; }
    void set_color(engine::Color c) { m_color = c; }
    float font_size() const { return m_font_size; }
    void set_font_size(float s) { m_font_size = s; }
    Align alignment() const { return m_alignment; }
    void set_alignment(Align a) { m_alignment = a; }
    bool rich_text() const { return m_rich_text; }
    void set_rich_text(bool r) { m_rich_text = r; }
    bool wrap() const { return m_wrap; }
    void set_wrap(bool w) { m_wrap = w; }
    bool bold() const { return m_bold; }
    void set_bold(bool b) { m_bold = b; }
    // Changes whenever the text changes (renderers cache by it).
    unsigned revision() const { return m_revision; }

private:
    std::string m_text;
    engine::Color m_color { engine::Color::black() };
    float m_font_size { 48 };
    Align m_alignment { Align::Center };
    bool m_rich_text { true };
    bool m_wrap { true };
    bool m_bold { false };
    unsigned m_revision { 0 };
};

// Removes rich-text tags: "<b>Goal</b>" reads "Goal".
std::string strip_rich_text(std::string_view);

}
