#include "game/wordguess/ErrorPopup.h"

#include "engine/SceneObject.h"
#include "tween/Sequence.h"
#include "tween/TweenRunner.h"
#include "tween/UiTweens.h"
#include "ui/Image.h"
#include "ui/Label.h"

namespace game {

void ErrorPopup::on_create()
{
    _image = object().find_in_subtree<ui::Image>();
    _text = object().find_in_subtree<ui::Label>();
}

void ErrorPopup::ShowPopup(std::string const& text)
{
    auto* label = _text.get();
    if (!label)
        return;
    label->set_text(text);
    if (auto* image = _image.get())
        tween::runner().add(*this, tween::fade_color(*image, engine::Color::black(), 0.5f));

    auto fade_in = tween::fade_color(*label, engine::Color::white(), 0.5f);
    // The fade-out is timed from the end of the text's fade-in; it is added
    // then, so it starts whatever a later message did meanwhile.
    fade_in.on_complete = [owner = engine::Owner(*this), image = _image, text_label = _text] {
        tween::Sequence out;
        out.append_interval(0.6f);
        bool placed = false;
        if (auto* im = image.get()) {
            out.append(tween::fade_color(*im, engine::Color::clear(), 1));
            placed = true;
        }
        if (auto* l = text_label.get()) {
            auto t = tween::fade_color(*l, engine::Color::clear(), 0.5f);
            if (placed)
                out.join(std::move(t));
            else
                out.append(std::move(t));
        }
        tween::runner().add(owner, std::move(out));
    };
    tween::runner().add(*this, std::move(fade_in));
}

}
