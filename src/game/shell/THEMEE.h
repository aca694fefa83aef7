#pragma once

#include "engine/Component.h"
#include "engine/Weak.h"

#include <string_view>

namespace engine {
class SceneObject;
}
namespace ui {
class Toggle;
}

namespace game {

// The scene's dark or light look: one of two variants of a fixed set of
// screen objects is shown, and the choice is kept under "DarkMode" (1 dark,
// anything else light).
//
//   object         dark    light
//   imgLGIT        hidden  shown
//   imgDARK        shown   hidden
//   paneldark      shown   hidden
//   panelLIGHT     (never switched)
//   ordreTXTdark   shown   hidden
//   ordreTXTlght   hidden  shown
//   pauseDARK      shown   hidden
//   pauseLIGHT     hidden  shown
//   xlight         hidden  shown
//   xdark          shown   hidden
//   imgB           shown   hidden
//   imgG           hidden  shown
//
// Any object or toggle the scene leaves unset is skipped.
class THEMEE : public engine::Component {
    FQ_COMPONENT(THEMEE)
public:
    static constexpr std::string_view DarkModeKey = "DarkMode";

    // Set by the scene.
    engine::Weak<engine::SceneObject> imgLGIT;
    engine::Weak<engine::SceneObject> imgDARK;
    engine::Weak<engine::SceneObject> paneldark;
    engine::Weak<engine::SceneObject> panelLIGHT;
    engine::Weak<engine::SceneObject> ordreTXTdark;
    engine::Weak<engine::SceneObject> ordreTXTlght;
    engine::Weak<engine::SceneObject> pauseDARK;
    engine::Weak<engine::SceneObject> pauseLIGHT;
    engine::Weak<engine::SceneObject> xlight;
    engine::Weak<engine::SceneObject> xdark;
    engine::Weak<engine::SceneObject> imgB;
    engine::Weak<engine::SceneObject> imgG;
    engine::Weak<ui::Toggle> darkModeToggle;
    engine::Weak<ui::Toggle> lightModeToggle;

    void SetMode(bool isDarkMode);
    // Change handlers of the two toggles; each acts only when its toggle is
    // now on.
    void OnDarkModeToggleChanged();
    void OnLightModeToggleChanged();

    // The stored choice: true only for a stored 1.
    static bool stored_dark();

protected:
    // Shows the stored look as soon as the scene is switched in, so that its
    // first frame is not drawn in the other look.
    void on_create() override;
    // Applies the stored look and sets the toggles to match.
    void on_start() override;

private:
    void store(bool dark);
};

}
