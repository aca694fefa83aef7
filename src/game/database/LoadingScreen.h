#pragma once

#include "engine/Component.h"

namespace game {

// Marks the start-up screen's loading panel; it has no fields and does nothing.
class LoadingScreen : public engine::Component {
    FQ_COMPONENT(LoadingScreen)
};

}
