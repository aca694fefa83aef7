#include "game/shell/THEMEE.h"

#include "engine/SceneObject.h"
#include "services/Log.h"
#include "services/Prefs.h"
#include "services/Services.h"
#include "ui/Toggle.h"

namespace game {

namespace {

void show(engine::Weak<engine::SceneObject> const& o, bool shown)
{
    if (auto* p = o.get())
        p->set_shown(shown);
}

}

bool THEMEE::stored_dark()
{
    return services::prefs().get_int(DarkModeKey, 0) == 1;
}

void THEMEE::on_create()
{
    SetMode(stored_dark());
}

void THEMEE::on_start()
{
    bool const dark = stored_dark();
    // Switching a toggle runs its handler as a tap would; the handlers leave
    // the same end state, so the order here only saves a redundant write.
    if (auto* t = darkModeToggle.get())
        t->set_on(dark);
    if (auto* t = lightModeToggle.get())
        t->set_on(!dark);
    SetMode(dark);
}

void THEMEE::SetMode(bool isDarkMode)
{
    show(imgLGIT, !isDarkMode);
    show(imgDARK, isDarkMode);
    show(paneldark, isDarkMode);
    show(ordreTXTdark, isDarkMode);
    show(ordreTXTlght, !isDarkMode);
    show(pauseDARK, isDarkMode);
    show(pauseLIGHT, !isDarkMode);
    show(xlight, !isDarkMode);
    show(xdark, isDarkMode);
    show(imgB, isDarkMode);
    show(imgG, !isDarkMode);
}

void THEMEE::store(bool dark)
{
    auto& prefs = services::prefs();
    prefs.set_int(DarkModeKey, dark ? 1 : 0);
    // Saved at once, so a crash right after the tap keeps the choice. A write
    // of the value already stored changes nothing and skips the disk.
    if (!prefs.dirty())
        return;
    if (auto saved = prefs.save(); !saved)
        services::Log::error("theme", "The look could not be saved: {0}", saved.error());
}

void THEMEE::OnDarkModeToggleChanged()
{
    auto* toggle = darkModeToggle.get();
    if (!toggle || !toggle->is_on())
        return;
    store(true);
    SetMode(true);
    if (auto* other = lightModeToggle.get())
        other->set_on(false);
}

void THEMEE::OnLightModeToggleChanged()
{
    auto* toggle = lightModeToggle.get();
    if (!toggle || !toggle->is_on())
        return;
    store(false);
    SetMode(false);
    if (auto* other = darkModeToggle.get())
        other->set_on(false);
}

}
