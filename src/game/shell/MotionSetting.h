#pragma once

#include "engine/Component.h"
#include "engine/Weak.h"

#include <string_view>

namespace ui {
class Toggle;
}

namespace game {

// The player's "Reduce motion" choice, kept under "ReduceMotion" (1 on):
// tweens, typewriters and panel animations end at once; the game's own
// waits (delayed steps, delayed calls) keep their timing. Sits on the
// settings toggle, which it shows in the stored state.
class MotionSetting : public engine::Component {
    FQ_COMPONENT(MotionSetting)
public:
    static constexpr std::string_view key = "ReduceMotion";

    engine::Weak<ui::Toggle> toggle;

    // Applies the stored choice to the tween runner and animation players.
    static void apply_stored();
    void OnToggleChanged();

protected:
    void on_create() override;
};

}
