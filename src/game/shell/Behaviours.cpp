#include "game/shell/Behaviours.h"

#include "game/shell/CHEKinternet.h"
#include "game/shell/Caption.h"
#include "game/shell/PANELpausAnim.h"
#include "game/shell/tartiib.h"
#include "game/shell/timerlose.h"
#include "ui/AnimPlayer.h"
#include "ui/Button.h"
#include "ui/Group.h"
#include "ui/Image.h"
#include "ui/Label.h"
#include "ui/Widgets.h"

namespace game {

using engine::Color;
using engine::SceneObject;

PANELpausAnim& add_pause_animation(SceneObject& panel, ui::Button* open, ui::Button* close)
{
    using Property = ui::AnimPlayer::Property;
    if (!panel.get<ui::Group>())
        panel.add<ui::Group>();
    auto& anim = panel.add<ui::AnimPlayer>();
    anim.set_real_time(true);
    anim.add_clip("onP", { { { Property::Scale, { { 0, 0.85f }, { 0.25f, 1 } } }, { Property::Alpha, { { 0, 0 }, { 0.25f, 1 } } } } });
    anim.add_clip("ofP", { { { Property::Scale, { { 0, 1 }, { 0.2f, 0.85f } } }, { Property::Alpha, { { 0, 1 }, { 0.2f, 0 } } } } });
    auto& pause = panel.add<PANELpausAnim>();
    engine::Weak<PANELpausAnim> weak(&pause);
    if (open) {
        open->on_clicked.bind([weak] {
            if (auto* p = weak.get())
                p->Onpause();
        });
    }
    if (close) {
        close->on_clicked.bind([weak] {
            if (auto* p = weak.get())
                p->ofpause();
        });
    }
    return pause;
}

CHEKinternet& add_network_panel(SceneObject& root)
{
    auto& holder = root.add_child("network");
    holder.rect().stretch();
    auto& strip = holder.add_child("panelTRY");
    strip.rect().set_anchors({ 0, 1 }, { 1, 1 });
    strip.rect().set_pivot({ 0.5f, 1 });
    strip.rect().set_size({ 0, 150 });
    auto& back = strip.add<ui::Image>();
    back.set_color(Color { 0.16f, 0.17f, 0.2f, 0.94f });
    back.set_corner_radius(0);
    back.set_catches_pointer(false);
    auto& text = strip.add_child("message");
    text.rect().stretch(16);
    auto& label = text.add<ui::Label>();
    label.set_text("No connection: ads and rewards wait for the network.");
    label.set_font_size(40);
    label.set_color(Color { 0.97f, 0.97f, 0.97f, 1 });
    strip.set_shown(false);
    auto& check = holder.add<CHEKinternet>();
    check.panelTRY = &strip;
    return check;
}

tartiib& write_names_at_start(SceneObject& list)
{
    auto& names = list.add<tartiib>();
    names.players.clear();
    names.textElements.clear();
    for (size_t i = 0; i < list.child_count(); ++i) {
        auto* label = list.child(i)->get<ui::Label>();
        if (!label)
            continue;
        names.players.push_back(label->text());
        names.textElements.emplace_back(label);
        // The name keeps a caption, so that the line starts on the reading
        // side in a right-to-left language like the other captions.
        if (!list.child(i)->get<Caption>()) {
            auto& caption = list.child(i)->add<Caption>();
            caption.source = label->text();
            caption.source_alignment = label->alignment();
        }
        label->set_text({});
    }
    return names;
}

timerlose& add_countdown(SceneObject& parent, engine::Vec2 center, engine::Vec2 size, ui::Button& button, Color ink,
    Color fill)
{
    auto& holder = parent.add_child("countdown");
    holder.rect().place(center, size);
    auto& seconds = ui::make_label(holder, "seconds", "", { size.x / 2, size.y * 0.35f }, { size.x, size.y * 0.6f },
        size.y * 0.45f, ink);
    seconds.get<ui::Label>()->set_bold(true);
    auto& bar = ui::make_box(holder, "bar", { size.x / 2, size.y * 0.85f }, { size.x, size.y * 0.2f },
        Color { 0.85f, 0.87f, 0.85f, 1 });
    bar.get<ui::Image>()->set_catches_pointer(false);
    auto& filled = ui::make_panel(bar, "fill", fill);
    filled.get<ui::Image>()->set_catches_pointer(false);
    auto& timer = holder.add<timerlose>();
    timer.timerText = seconds.get<ui::Label>();
    timer.fillImage = filled.get<ui::Image>();
    timer.targetButton = &button;
    return timer;
}

}
