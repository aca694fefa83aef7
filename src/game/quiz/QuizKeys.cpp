#include "game/quiz/QuizKeys.h"

#include "engine/SceneObject.h"
#include "game/quiz/bingogame.h"
#include "ui/Button.h"
#include "ui/InputRouter.h"

namespace game {

namespace {

// Through the router's hit test, so a panel over the board (the pause panel)
// takes the key.
void press(ui::Button* b)
{
    if (!b || !b->object().shown_in_tree() || !b->interactable_in_tree())
        return;
    if (auto* router = ui::InputRouter::active();
        router && router->control_at(b->object().rect().scene_box().center()) != b)
        return;
    b->click();
}

}

void QuizKeys::on_enable()
{
    auto* router = ui::InputRouter::active();
    if (!router || m_listener != 0)
        return;
    engine::Weak<QuizKeys> self(this);
    m_listener = router->on_key.add([self](std::string const& name) {
        if (auto* keys = self.get())
            keys->handle_key(name);
    });
}

void QuizKeys::on_disable()
{
    if (auto* router = ui::InputRouter::active(); router && m_listener != 0)
        router->on_key.remove(m_listener);
    m_listener = 0;
}

void QuizKeys::choose(int index)
{
    auto* quiz = object().get<bingogame>();
    if (!quiz || index < 0 || static_cast<size_t>(index) >= quiz->answerButtons.size())
        return;
    m_chosen = index;
    auto* button = quiz->answerButtons[static_cast<size_t>(index)].get();
    auto* c = cursor.get();
    if (!button || !c)
        return;
    auto box = button->object().rect().scene_box();
    c->rect().place({ 0, 0 }, { box.w + 20, box.h + 20 });
    c->rect().set_scene_position(box.center());
    c->set_shown(true);
}

void QuizKeys::handle_key(std::string const& name)
{
    auto* quiz = object().get<bingogame>();
    if (!quiz)
        return;
    for (auto const& panel : { quiz->panelWin, quiz->panelLose }) {
        if (panel && panel->shown())
            return;
    }
    int const count = static_cast<int>(quiz->answerButtons.size());
    if (count == 0)
        return;
    int const cols = columns > 0 ? columns : 1;
    if (name.size() == 1 && name[0] >= '1' && name[0] <= '9') {
        choose(name[0] - '1');
        return;
    }
    // The first arrow press shows the highlight on the first button.
    auto step = [&](int by) { choose(m_chosen < 0 ? 0 : ((m_chosen + by) % count + count) % count); };
    if (name == "Left")
        step(-1);
    else if (name == "Right")
        step(1);
    else if (name == "Up")
        step(-cols);
    else if (name == "Down")
        step(cols);
    else if ((name == "Return" || name == "Space") && m_chosen >= 0)
        press(quiz->answerButtons[static_cast<size_t>(m_chosen)].get());
    else if (name == "h" || name == "H")
        press(quiz->helpButton.get());
    else if ((name == "s" || name == "S") && skip)
        press(skip->get<ui::Button>());
}

}
