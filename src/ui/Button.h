#pragma once

#include "engine/Action.h"
#include "ui/Control.h"

namespace ui {

// A button: a press and release over it runs its click listeners. While not
// interactable it ignores the pointer and is drawn with the disabled look
// (its images dimmed by disabled_tint).
class Button : public Control {
    FQ_COMPONENT(Button)
public:
    engine::Action<> on_clicked;

    // Runs the click listeners as a tap would (used by scripts and keys).
    void click() { on_clicked.invoke(); }
    void on_click(engine::Vec2) override { click(); }

    engine::Color disabled_tint() const { return m_disabled_tint; }
    void set_disabled_tint(engine::Color c) { m_disabled_tint = c; }

private:
    engine::Color m_disabled_tint { 0.78f, 0.78f, 0.78f, 0.5f };
};

}
