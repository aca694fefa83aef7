#pragma once

#include "engine/Component.h"
#include "engine/Weak.h"

#include <string>

namespace ui {
class Group;
class Label;
}

namespace game {

// Types a label's text out, a character every `typeSpeed` seconds, once per
// scene start. Rich-text tags come along whole and take no time.
//
//   scene start   the label is emptied, its group fully opaque
//   t             the first t / typeSpeed characters show
//   n x typeSpeed the whole text shows (40 characters: 2 s at 0.05)
class QuestionAnimator : public engine::Component {
    FQ_COMPONENT(QuestionAnimator)
public:
    // Set by the scene.
    engine::Weak<ui::Label> questionText;
    bool hasPlayed { false };
    // On the label's object; added there when missing.
    engine::Weak<ui::Group> labelGroup;
    float typeSpeed { 0.05f };

    void PlayAnimation();

protected:
    void on_start() override;

private:
    std::string m_written; // the last text the typing wrote
};

}
