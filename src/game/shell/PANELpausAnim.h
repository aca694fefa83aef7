#pragma once

#include "engine/Component.h"
#include "engine/Weak.h"

namespace ui {
class AnimPlayer;
}

namespace game {

// Plays the pause panel's animations: "onP" as it opens, "ofP" as it
// closes. The animation player is the one on the same object, found when the
// scene starts.
class PANELpausAnim : public engine::Component {
    FQ_COMPONENT(PANELpausAnim)
public:
    engine::Weak<ui::AnimPlayer> anim;

    void Onpause();
    void ofpause();

protected:
    void on_start() override;
};

}
