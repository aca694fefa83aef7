#pragma once

#include "engine/Action.h"
#include "engine/Math.h"
#include "engine/Rect.h"
#include "engine/Weak.h"

#include <string>

namespace engine {
class Engine;
class SceneObject;
}

namespace ui {

class Button;
class Control;
class InputField;
class ScrollList;

// Routes pointer and keyboard input into the live scene. Window and headless
// front ends feed the same calls, in scene (layout) coordinates.
//
// Pointer:
//   down   the topmost shown element under the point that catches the pointer
//          decides; its nearest control above (or itself) is pressed if it is
//          interactable. Anything else under it is blocked.
//   move   a pressed control follows the drag; a drag beyond a few units
//          inside a scroll list scrolls it and cancels the press.
//   up     clicks the pressed control if the point is still over it.
// Keys go to the focused input field when one has focus (a tap on a field
// focuses it, a tap elsewhere drops the focus); Escape presses the topmost
// escape target (see EscapeTarget); every other key goes to on_key.
class InputRouter {
public:
    explicit InputRouter(engine::Engine&);
    ~InputRouter();
    InputRouter(InputRouter const&) = delete;
    InputRouter& operator=(InputRouter const&) = delete;

    // The router of the running game, if any (for components that listen to keys).
    static InputRouter* active();

    void pointer_down(engine::Vec2);
    void pointer_move(engine::Vec2);
    void pointer_up(engine::Vec2);
    void wheel(engine::Vec2, float delta);
    // Press and release at one point.
    void tap(engine::Vec2 p)
    {
        pointer_down(p);
        pointer_up(p);
    }

    void text_input(std::string_view);
    // Key names: a single letter or digit, "Return", "BackSpace", "Delete",
    // "Escape", "Left", "Right", "Up", "Down", "Home", "End", "Space",
    // "PageUp", "PageDown" (Up, Down and the page keys scroll an open
    // option list).
    void key(std::string const& name);

    // Escape presses the topmost shown button marked with an EscapeTarget.
    Button* escape_target() const;

    // Keys nobody else took (the word game's physical keyboard, an Escape
    // with no escape target).
    engine::Action<std::string const&> on_key;

    InputField* focused() const;
    void set_focus(InputField*);

    // The control a press at this point would hit (none when blocked).
    Control* control_at(engine::Vec2) const;
    // The topmost element that catches the pointer at this point.
    engine::SceneObject* element_at(engine::Vec2) const;

private:
    engine::SceneObject* hit(engine::SceneObject&, engine::Vec2, engine::Box clip, bool clipped) const;

    engine::Engine& m_engine;
    engine::Weak<Control> m_pressed;
    engine::Weak<ScrollList> m_drag_list;
    engine::Weak<InputField> m_focus;
    engine::Vec2 m_press_point;
    float m_press_scroll { 0 };
    bool m_dragging { false };
};

}
