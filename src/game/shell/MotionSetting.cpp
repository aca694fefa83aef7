#include "game/shell/MotionSetting.h"

#include "services/Log.h"
#include "services/Prefs.h"
#include "services/Services.h"
#include "tween/TweenRunner.h"
#include "ui/AnimPlayer.h"
#include "ui/Toggle.h"

namespace game {

namespace {

void apply(bool reduced)
{
    tween::runner().set_motion_reduced(reduced);
    ui::AnimPlayer::set_motion_reduced(reduced);
}

}

void MotionSetting::apply_stored()
{
    apply(services::prefs().get_int(key, 0) == 1);
}

void MotionSetting::on_create()
{
    // After erasing all data the store is empty again: motion comes back.
    apply_stored();
    if (auto* t = toggle.get())
        t->set_on_quietly(services::prefs().get_int(key, 0) == 1);
}

void MotionSetting::OnToggleChanged()
{
    auto* t = toggle.get();
    if (!t)
        return;
    auto& prefs = services::prefs();
    prefs.set_int(key, t->is_on() ? 1 : 0);
    if (prefs.dirty()) {
        if (auto saved = prefs.save(); !saved)
            services::Log::error("settings", "The motion setting could not be saved: {0}", saved.error());
    }
    apply(t->is_on());
}

}
