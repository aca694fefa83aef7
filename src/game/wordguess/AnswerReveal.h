#pragma once

#include "engine/Component.h"

namespace game {

// On the game-over panel: when the panel is shown, writes the hidden word
// (upper case) into the first label on this object or below it.
class AnswerReveal : public engine::Component {
    FQ_COMPONENT(AnswerReveal)
protected:
    void on_enable() override;
};

}
