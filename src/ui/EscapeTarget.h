#pragma once

#include "engine/Component.h"

namespace ui {

// Marks a button as what the Escape key (or a phone's back key) presses: a
// panel's "Close" or "Cancel", a screen's "Back". The input router presses
// the topmost shown, interactable button so marked.
class EscapeTarget : public engine::Component {
    FQ_COMPONENT(EscapeTarget)
};

}
