#include "game/shell/QuestionAnimator.h"

#include "engine/SceneObject.h"
#include "tween/Typewriter.h"
#include "tween/TweenRunner.h"
#include "ui/Group.h"
#include "ui/Label.h"

namespace game {

void QuestionAnimator::on_start()
{
    auto* label = questionText.get();
    if (!label)
        return;
    auto& holder = label->object();
    auto* group = holder.get<ui::Group>();
    labelGroup = group ? group : &holder.add<ui::Group>();
    if (!hasPlayed) {
        hasPlayed = true;
        PlayAnimation();
    }
}

void QuestionAnimator::PlayAnimation()
{
    auto* label = questionText.get();
    if (!label)
        return;
    std::string full = label->text();
    label->set_text({});
    if (auto* group = labelGroup.get())
        group->set_alpha(1);
    if (full.empty())
        return; // nothing to type
    float const duration = typeSpeed * static_cast<float>(tween::visible_code_points(full));
    // Game code may put another text on the label while this one is typed
    // (the next question): from then on the typing leaves it alone.
    m_written.clear();
    engine::Weak<ui::Label> target(label);
    tween::runner().add(*this, tween::typewriter([this, target](std::string const& prefix) {
        auto* l = target.get();
        if (!l || l->text() != m_written)
            return;
        l->set_text(prefix);
        m_written = prefix;
    }, std::move(full), duration).set_target(*label));
}

}
