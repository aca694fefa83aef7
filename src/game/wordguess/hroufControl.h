#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Weak.h"

#include <string>
#include <string_view>

namespace ui {
class Image;
class Label;
}

namespace game {

class control;

// A letter key of the on-screen keyboard. Its label's text is its letter;
// it hands itself to the nearest keyboard controller above it, and it shows
// the best colour its letter has earned so far.
class hroufControl : public engine::Component {
    FQ_COMPONENT(hroufControl)
public:
    // Green ranks above yellow, yellow above grey, grey above none.
    enum class ColorState { Green = 0, Yellow = 1, Grey = 2, None = 3 };

    struct ColorCollection {
        static engine::Color FromHex(std::string_view hex);
        static engine::Color const Grey;
        static engine::Color const Yellow;
        static engine::Color const Green;
    };

    // The label's text, lower-cased.
    std::string GetLetter() const;
    // The key's button handler.
    void EnterLetter();
    // Offers a cell colour: the state never moves down; every call starts a
    // fade (after 1 s, over 1 s) to the colour of the resulting state.
    void ChangeColorControl(engine::Color inputColor);

    ColorState color_state() const { return _colorState; }
    // The key palette colour of a state (the key's resting colour for None).
    static engine::Color color_of(ColorState);
    static engine::Color const resting_color;

protected:
    void on_create() override;

private:
    engine::Weak<ui::Image> _image;
    engine::Weak<ui::Label> _text;
    engine::Weak<control> _controls;
    ColorState _colorState { ColorState::None };
};

}
