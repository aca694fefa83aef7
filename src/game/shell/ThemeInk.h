#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Weak.h"

namespace engine {
class SceneObject;
}

namespace game {

// Gives the label and the image on its object one colour in the light look
// and another in the dark one, so that text keeps its contrast in both. It
// reads the look from the scene's dark background (THEMEE's imgDARK): shown
// means dark. Checked every frame, so it follows the toggles at once.
class ThemeInk : public engine::Component {
    FQ_COMPONENT(ThemeInk)
public:
    engine::Weak<engine::SceneObject> dark_marker;
    engine::Color light {};
    engine::Color dark {};
    bool tints_label { true };
    bool tints_image { false };

    bool is_dark() const;
    void apply();

protected:
    void on_enable() override { apply(); }
    void on_frame(float) override { apply(); }
};

}
