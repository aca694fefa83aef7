#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace ui {

// Base of the elements the pointer works: buttons, toggles, input fields,
// drop-downs, sliders. The input router calls the hooks:
//   on_press    the pointer went down on the control
//   on_drag     the pointer moved while pressed on it
//   on_click    the pointer came up over the control it went down on
//   on_release  the pointer came up anywhere after a press on it
class Control : public engine::Component {
public:
    bool interactable() const { return m_interactable; }
    void set_interactable(bool i) { m_interactable = i; }
    // Interactable and under no non-interactable group.
    bool interactable_in_tree() const;
    bool pressed() const { return m_pressed; }

    virtual void on_press(engine::Vec2) { }
    virtual void on_drag(engine::Vec2) { }
    virtual void on_click(engine::Vec2) { }
    virtual void on_release(engine::Vec2) { }
    // Whether a drag of the pointer should scroll an enclosing list instead
    // (true for buttons; false for sliders, which follow the drag).
    virtual bool yields_drag_to_scroll() const { return true; }

private:
    friend class InputRouter;
    bool m_interactable { true };
    bool m_pressed { false };
};

}
