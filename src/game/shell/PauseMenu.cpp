#include "game/shell/PauseMenu.h"

#include "engine/Engine.h"
#include "game/shell/Behaviours.h"
#include "game/shell/Looks.h"
#include "game/shell/Navigation.h"
#include "game/shell/PANELpausAnim.h"
#include "game/shell/Palette.h"
#include "game/shell/THEMEE.h"
#include "services/Audio.h"
#include "ui/Button.h"
#include "ui/EscapeTarget.h"
#include "ui/Image.h"
#include "ui/Label.h"
#include "ui/Widgets.h"

namespace game {

using engine::Color;
using engine::SceneObject;
using engine::Vec2;

namespace {

void show(engine::Weak<SceneObject> const& o, bool shown)
{
    if (auto* obj = o.get())
        obj->set_shown(shown);
}

template<typename Fn>
void bind(SceneObject& button, engine::Weak<PauseMenu> menu, Fn fn)
{
    button.get<ui::Button>()->on_clicked.bind([menu, fn] {
        if (auto* m = menu.get())
            (m->*fn)();
    });
}

Color const shade { 0, 0, 0, 0.35f };
// The pause button's fill in the dark look: lighter, so it stands off the
// night page.
Color const night_green = coler::FromHex("#66BB6A");

}

void PauseMenu::on_start()
{
    show(PANELpause, false);
    show(barrMUTE, services::Audio::paused());
}

void PauseMenu::on_destroy()
{
    // Leaving the scene while paused (Menu) must not leave the next scene
    // frozen.
    if (m_paused)
        engine::Engine::current().set_time_scale(m_scale_before);
    m_paused = false;
}

void PauseMenu::pause_on()
{
    if (!m_paused) {
        auto& engine = engine::Engine::current();
        m_scale_before = engine.time_scale() > 0 ? engine.time_scale() : 1;
        engine.set_time_scale(0);
        m_paused = true;
    }
    show(PANELpause, true);
    if (auto* a = animation.get())
        a->Onpause();
}

void PauseMenu::resume()
{
    if (m_paused) {
        engine::Engine::current().set_time_scale(m_scale_before);
        m_paused = false;
    }
    if (auto* a = animation.get())
        a->ofpause();
    show(PANELpause, false);
}

void PauseMenu::buttonMUTE()
{
    bool const mute = !services::Audio::paused();
    services::Audio::set_paused(mute);
    show(barrMUTE, mute);
}

void PauseMenu::menu()
{
    resume();
    Navigation::back_to_menu();
}

PauseMenu& add_pause_menu(SceneObject& root, THEMEE& theme, PauseMenuLayout const& layout)
{
    auto& menu = root.add_child("pause-menu").add<PauseMenu>();
    engine::Weak<PauseMenu> weak(&menu);

    add_look_pair(root, "pause", layout.button_center, layout.button_size,
        [&](SceneObject& variant, bool dark) {
            auto const size = layout.button_size;
            auto& b = ui::make_button(variant, "button", "Pause", { size.x / 2, size.y / 2 }, size,
                dark ? night_green : palette::pitch_green);
            auto& label = *b.find_in_subtree<ui::Label>();
            label.set_font_size(28);
            if (dark)
                label.set_color(palette::night_page);
            bind(b, weak, &PauseMenu::pause_on);
        },
        theme.pauseLIGHT, theme.pauseDARK);

    auto& panel = build_pause_panel(root, layout.with_sound);
    auto& card = *panel.child("card");
    bind(*card.child("Resume"), weak, &PauseMenu::resume);
    bind(*card.child("Menu"), weak, &PauseMenu::menu);
    if (layout.with_sound) {
        bind(*card.child("Sound"), weak, &PauseMenu::buttonMUTE);
        menu.barrMUTE = card.find_path("Sound/bar");
    }
    menu.PANELpause = &panel;
    menu.animation = &add_pause_animation(panel, nullptr, nullptr);
    return menu;
}

SceneObject& build_pause_panel(SceneObject& root, bool with_sound)
{
    float const card_h = with_sound ? 660.0f : 520.0f;
    auto& panel = ui::make_panel(root, "PANELpause", shade);
    auto& card = ui::make_box(panel, "card", { 540, 1000 }, { 960, card_h }, Color::white());
    card.get<ui::Image>()->set_corner_radius(36);
    ui::make_label(card, "heading", "Paused", { 480, 80 }, { 880, 100 }, 68, palette::ink)
        .get<ui::Label>()
        ->set_bold(true);
    auto button = [&](char const* caption, Vec2 at, Color color) -> SceneObject& {
        auto& b = ui::make_button(card, caption, caption, at, { 280, 110 }, color);
        b.find_in_subtree<ui::Label>()->set_font_size(44);
        return b;
    };
    button("Resume", { 300, 330 }, palette::pitch_green).add<ui::EscapeTarget>();
    button("Menu", { 660, 330 }, palette::slate);
    if (with_sound) {
        auto& bar = ui::make_box(button("Sound", { 480, 500 }, palette::blue), "bar", { 140, 55 }, { 280, 10 }, palette::red);
        bar.get<ui::Image>()->set_catches_pointer(false);
        bar.set_shown(false);
    }
    panel.set_shown(false);
    return panel;
}

}
