#include "game/shell/menucontrol.h"

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "game/shell/Navigation.h"
#include "services/Platform.h"
#include "services/Services.h"
#include "ui/Label.h"

namespace game {

void menucontrol::show(engine::Weak<engine::SceneObject> const& panel, bool shown)
{
    if (auto* p = panel.get())
        p->set_shown(shown);
}

void menucontrol::on_start()
{
    engine::Engine::current().set_time_scale(1);
    auto message = Navigation::take_menu_notice();
    if (auto* label = notice.get()) {
        label->set_text(message);
        label->object().set_shown(!message.empty());
    }
}

void menucontrol::level()
{
    show(level_panel, true);
    show(menu_panel, false);
}

void menucontrol::moftareek()
{
    show(level_panel, false);
    show(menu_panel, false);
}

void menucontrol::menu()
{
    show(level_panel, false);
    show(menu_panel, true);
}

void menucontrol::how()
{
    show(howP, true);
}

void menucontrol::nohow()
{
    show(howP, false);
}

void menucontrol::quitte()
{
    services::platform().quit();
}

void menucontrol::settings()
{
    show(settings_panel, true);
}

void menucontrol::ask_reset()
{
    show(reset_panel, true);
}

void menucontrol::cancel_reset()
{
    show(reset_panel, false);
}

}
