#pragma once

#include "engine/Component.h"
#include "engine/Weak.h"

namespace engine {
class SceneObject;
}

namespace game {

// Sits on an answer button: shows the button's mark (a green face behind
// its caption) while the button takes no taps, which in a quiz means it has
// been answered. Checked every frame, as the quiz itself keeps no colours.
class AnswerMark : public engine::Component {
    FQ_COMPONENT(AnswerMark)
public:
    engine::Weak<engine::SceneObject> mark;

protected:
    void on_frame(float) override;
};

}
