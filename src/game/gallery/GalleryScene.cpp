#include "game/gallery/GalleryScene.h"

#include "engine/SceneObject.h"
#include "services/Log.h"
#include "ui/Button.h"
#include "ui/Dropdown.h"
#include "ui/Group.h"
#include "ui/Image.h"
#include "ui/InputField.h"
#include "ui/Label.h"
#include "ui/ScrollList.h"
#include "ui/Slider.h"
#include "ui/Toggle.h"
#include "ui/Widgets.h"

#include <fmt/format.h>

#include <memory>

namespace game {

namespace {

using engine::Color;
using engine::SceneObject;
using engine::Vec2;

Color const paper { 0.95f, 0.96f, 0.94f, 1 };
Color const ink { 0.1f, 0.12f, 0.14f, 1 };
Color const muted { 0.42f, 0.45f, 0.5f, 1 };
Color const pitch { 0.13f, 0.55f, 0.27f, 1 };
Color const track { 0.82f, 0.84f, 0.86f, 1 };
Color const red { 0.85f, 0.19f, 0.15f, 1 };

constexpr float left = 60;
constexpr float width = 1080;

void caption(SceneObject& parent, std::string text, float y)
{
    auto& o = ui::make_label(parent, "Caption " + text, text, { width / 2, y }, { width - 2 * left, 50 }, 34, muted);
    o.get<ui::Label>()->set_alignment(ui::Align::Left);
}

SceneObject& toggle(SceneObject& parent, std::string name, std::string text, Vec2 center, bool on)
{
    auto& o = ui::make_box(parent, name, center, { 420, 100 }, Color::white());
    auto& t = o.add<ui::Toggle>();
    auto& box = ui::make_box(o, "Box", { 50, 50 }, { 64, 64 }, track);
    auto& mark = ui::make_box(box, "Mark", { 32, 32 }, { 44, 44 }, pitch);
    mark.get<ui::Image>()->set_corner_radius(8);
    mark.get<ui::Image>()->set_catches_pointer(false);
    auto& label = ui::make_label(o, "Label", std::move(text), { 250, 50 }, { 300, 80 }, 40, ink);
    label.get<ui::Label>()->set_alignment(ui::Align::Left);
    t.set_mark(&mark);
    t.set_on_quietly(on);
    return o;
}

SceneObject& dropdown(SceneObject& parent, Vec2 center)
{
    auto& o = ui::make_box(parent, "Position", center, { 600, 96 }, Color::white());
    auto& d = o.add<ui::Dropdown>();
    auto& text = ui::make_label(o, "Caption", "", { 260, 48 }, { 480, 80 }, 40, ink);
    text.get<ui::Label>()->set_alignment(ui::Align::Left);
    text.get<ui::Label>()->set_rich_text(false);
    ui::make_label(o, "Arrow", "\u25BE", { 560, 48 }, { 60, 80 }, 44, muted);
    d.set_caption(text.get<ui::Label>());
    d.set_options({ "Goalkeeper", "Defender", "Midfielder", "Forward" });
    d.set_value_quietly(2);
    return o;
}

void fill_bars(SceneObject& parent, float y)
{
    float const fills[] = { 0, 0.25f, 0.5f, 0.75f, 1 };
    float const bar_w = 180;
    for (int i = 0; i < 5; ++i) {
        float x = left + bar_w / 2 + static_cast<float>(i) * (bar_w + 12.5f);
        auto& back = ui::make_box(parent, fmt::format("Bar {}", i), { x, y }, { bar_w, 48 }, track);
        auto& fill = back.add_child("Fill");
        fill.rect().stretch();
        auto& image = fill.add<ui::Image>();
        image.set_color(pitch);
        image.set_fill_amount(fills[i]);
        ui::make_label(parent, fmt::format("Bar {} value", i), fmt::format("{}%", static_cast<int>(fills[i] * 100)),
            { x, y + 50 }, { bar_w, 40 }, 28, muted);
    }
}

void group_alphas(SceneObject& parent, float y)
{
    float const alphas[] = { 1, 0.6f, 0.3f };
    for (int i = 0; i < 3; ++i) {
        float x = 210 + static_cast<float>(i) * 330;
        auto& g = parent.add_child(fmt::format("Group {}", i));
        g.rect().place({ x, y }, { 300, 110 });
        g.add<ui::Group>().set_alpha(alphas[i]);
        ui::make_button(g, "Button", fmt::format("alpha {}", alphas[i]), { 150, 55 }, { 300, 110 }, pitch);
    }
}

void scroll_list(SceneObject& parent, float y)
{
    auto& viewport = ui::make_box(parent, "List", { width / 2, y }, { width - 2 * left, 330 }, { 0.88f, 0.9f, 0.9f, 1 });
    auto& list = viewport.add<ui::ScrollList>();
    auto& content = viewport.add_child("Content");
    for (int i = 1; i <= 15; ++i) {
        auto& row = content.add_child(fmt::format("Row {}", i));
        row.rect().set_anchors({ 0, 0 }, { 1, 0 });
        row.rect().set_size({ -24, 80 });
        auto& image = row.add<ui::Image>();
        image.set_color(i % 2 ? Color::white() : Color { 0.97f, 0.98f, 0.97f, 1 });
        auto& label = ui::make_label(row, "Label", fmt::format("Player {:02}", i), { 0, 0 }, { 0, 0 }, 38, ink);
        label.rect().stretch(16);
        label.get<ui::Label>()->set_alignment(ui::Align::Left);
    }
    list.set_content(&content);
    list.set_spacing(8);
    list.set_padding(12);
}

}

services::Result<void> build_gallery_scene(engine::BuildContext& ctx)
{
    auto& root = ctx.root();
    auto& page = ui::make_panel(root, "Gallery", paper);

    auto& title = ui::make_label(page, "Title", "Gallery", { width / 2, 80 }, { width, 100 }, 72, ink);
    title.get<ui::Label>()->set_bold(true);

    caption(page, "Buttons", 170);
    auto& tap = ui::make_button(page, "Tap me", "Tap me", { 295, 260 }, { 470, 120 }, pitch);
    auto& off = ui::make_button(page, "Disabled", "Disabled", { 785, 260 }, { 470, 120 }, pitch);
    off.get<ui::Button>()->set_interactable(false);
    auto& count = ui::make_label(page, "Clicks", "Clicked 0 times", { width / 2, 350 }, { width - 2 * left, 50 }, 34, muted);
    auto clicks = std::make_shared<int>(0);
    engine::Weak<ui::Label> count_label(count.get<ui::Label>());
    tap.get<ui::Button>()->on_clicked.bind([clicks, count_label] {
        ++*clicks;
        services::Log::info("gallery", "Tap me clicked ({0})", *clicks);
        if (auto* l = count_label.get())
            l->set_text(fmt::format("Clicked {} time{}", *clicks, *clicks == 1 ? "" : "s"));
    });

    caption(page, "Toggles", 410);
    toggle(page, "Toggle off", "Sound", { 270, 490 }, false);
    toggle(page, "Toggle on", "Dark look", { 780, 490 }, true);

    caption(page, "Input fields", 570);
    auto& filled = ui::make_input(page, "Name", "Type a name", { 295, 650 }, { 470, 100 });
    filled.get<ui::InputField>()->set_text("Zidane");
    ui::make_input(page, "Search", "Type a name", { 785, 650 }, { 470, 100 });

    caption(page, "Drop-down and slider", 730);
    dropdown(page, { 360, 810 });
    auto& slider = ui::make_bar(page, "Volume", { 840, 810 }, { 360, 48 }, track, pitch);
    slider.get<ui::Slider>()->set_value(0.6f);

    caption(page, "Fill amounts", 890);
    fill_bars(page, 960);

    caption(page, "Group alpha", 1070);
    group_alphas(page, 1150);

    caption(page, "Labels", 1240);
    auto& rich = ui::make_label(page, "Rich",
        "<b>Bold</b>, <i>italic</i>, <color=#D93025>red</color> and <size=60>big</size>", { width / 2, 1300 },
        { width - 2 * left, 70 }, 44, ink);
    (void)rich;
    ui::make_label(page, "Arabic", "\u0643\u0631\u0629 \u0627\u0644\u0642\u062F\u0645", { 290, 1380 }, { 460, 80 }, 52, ink);
    auto& wrapped = ui::make_label(page, "Wrapped", "A long caption wraps at spaces to fit its box", { 780, 1390 },
        { 480, 110 }, 34, ink);
    wrapped.get<ui::Label>()->set_alignment(ui::Align::Left);
    auto& warning = ui::make_label(page, "Warning", "Not in word list", { width / 2, 1470 }, { width - 2 * left, 50 }, 36, red);
    (void)warning;

    caption(page, "Scroll list (drag or wheel)", 1530);
    scroll_list(page, 1730);
    return {};
}

}
