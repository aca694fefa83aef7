#include "game/shell/Looks.h"

#include "game/shell/THEMEE.h"
#include "game/shell/ThemeInk.h"
#include "ui/Control.h"
#include "ui/Image.h"
#include "ui/Label.h"
#include "ui/Widgets.h"

namespace game {

THEMEE& add_theme(engine::SceneObject& root, LookColor background)
{
    auto& holder = root.add_child("theme");
    holder.rect().stretch();
    holder.set_sibling_index(0);
    auto& theme = holder.add<THEMEE>();
    auto& light = ui::make_panel(holder, "imgLGIT", background.light);
    auto& dark = ui::make_panel(holder, "imgDARK", background.dark);
    for (auto* o : { &light, &dark })
        o->get<ui::Image>()->set_catches_pointer(false);
    // Light until the stored look is applied at the start.
    dark.set_shown(false);
    theme.imgLGIT = &light;
    theme.imgDARK = &dark;
    return theme;
}

engine::SceneObject& add_look_pair(engine::SceneObject& parent, std::string name, engine::Vec2 center,
    engine::Vec2 size, std::function<void(engine::SceneObject&, bool)> const& make,
    engine::Weak<engine::SceneObject>& light_field, engine::Weak<engine::SceneObject>& dark_field)
{
    auto& holder = parent.add_child(std::move(name));
    holder.rect().place(center, size);
    for (bool dark : { false, true }) {
        auto& variant = holder.add_child(dark ? "dark" : "light");
        variant.rect().stretch();
        make(variant, dark);
        (dark ? dark_field : light_field) = &variant;
        variant.set_shown(!dark);
    }
    return holder;
}

namespace {

ThemeInk& ink_on(engine::SceneObject& o, THEMEE const& theme, LookColor colors)
{
    auto& ink = o.add<ThemeInk>();
    ink.dark_marker = theme.imgDARK;
    ink.light = colors.light;
    ink.dark = colors.dark;
    return ink;
}

}

void follow_look(engine::SceneObject& o, THEMEE const& theme, LookColor ink)
{
    auto* target = &o;
    if (!o.get<ui::Label>()) {
        if (auto* child = o.child("Label"))
            target = child;
    }
    ink_on(*target, theme, ink);
    if (auto* label = target->get<ui::Label>())
        label->set_color(ink.light);
}

void follow_look_fill(engine::SceneObject& o, THEMEE const& theme, LookColor fill)
{
    auto& ink = ink_on(o, theme, fill);
    ink.tints_label = false;
    ink.tints_image = true;
    if (auto* image = o.get<ui::Image>())
        image->set_color(fill.light);
}

}

namespace game {

namespace {

void follow_plain(engine::SceneObject& o, THEMEE const& theme, LookColor ink)
{
    if (o.get<ui::Control>())
        return;
    if (auto* label = o.get<ui::Label>(); label && label->color() == ink.light && !o.get<ThemeInk>())
        follow_look(o, theme, ink);
}

}

void follow_look_all(engine::SceneObject& parent, THEMEE const& theme, LookColor ink)
{
    for (size_t i = 0; i < parent.child_count(); ++i)
        follow_plain(*parent.child(i), theme, ink);
}

}
