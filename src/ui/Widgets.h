#pragma once

#include "engine/Math.h"
#include "engine/SceneObject.h"

#include <string>

namespace ui {

class Button;
class Image;
class InputField;
class Label;
class Slider;

// Builders for the common elements, used by scene builders. Each adds a
// child to `parent` and returns it; positions are the centre of the element
// in the parent's box, measured from its top-left corner (layout units).
struct Look {
    engine::Color panel { 0.96f, 0.97f, 0.98f, 1 };
    engine::Color button { 0.16f, 0.42f, 0.86f, 1 };
    engine::Color button_text { 1, 1, 1, 1 };
    engine::Color text { 0.1f, 0.1f, 0.12f, 1 };
    float button_text_size { 52 };
};
Look const& default_look();

engine::SceneObject& make_panel(engine::SceneObject& parent, std::string name, engine::Color color);
engine::SceneObject& make_box(engine::SceneObject& parent, std::string name, engine::Vec2 center, engine::Vec2 size, engine::Color color);
engine::SceneObject& make_label(engine::SceneObject& parent, std::string name, std::string text, engine::Vec2 center,
    engine::Vec2 size, float font_size, engine::Color color = default_look().text);
// A button with a background image and a child "Label".
engine::SceneObject& make_button(engine::SceneObject& parent, std::string name, std::string caption, engine::Vec2 center,
    engine::Vec2 size, engine::Color color = default_look().button);
// A one-line input field with children "Text" and "Placeholder".
engine::SceneObject& make_input(engine::SceneObject& parent, std::string name, std::string placeholder, engine::Vec2 center,
    engine::Vec2 size);
// A horizontal bar slider with a child "Fill".
engine::SceneObject& make_bar(engine::SceneObject& parent, std::string name, engine::Vec2 center, engine::Vec2 size,
    engine::Color back, engine::Color fill);

}
