#include "game/quiz/AnswerMark.h"

#include "engine/SceneObject.h"
#include "ui/Button.h"

namespace game {

void AnswerMark::on_frame(float)
{
    auto* button = object().get<ui::Button>();
    auto* m = mark.get();
    if (!button || !m)
        return;
    bool const marked = !button->interactable();
    if (m->shown() != marked)
        m->set_shown(marked);
}

}
