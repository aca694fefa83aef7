#pragma once

#include "engine/Component.h"
#include "engine/Weak.h"

#include <string>

namespace ui {
class Image;
class Label;
}

namespace game {

// The message over the board that announces a refused guess. It is never
// hidden: between messages it stays in place, fully transparent.
class ErrorPopup : public engine::Component {
    FQ_COMPONENT(ErrorPopup)
public:
    // Sets the text, fades in over 0.5 s, holds 0.6 s, then fades out (the
    // background over 1 s, the text over 0.5 s). A new message does not stop
    // the fades of an earlier one.
    void ShowPopup(std::string const& text);

protected:
    void on_create() override;

private:
    engine::Weak<ui::Image> _image;
    engine::Weak<ui::Label> _text;
};

}
