#pragma once

#include "engine/Component.h"

namespace game {

// Placed on the start-up screen; it has no fields and does nothing.
class DatabaseInitializer : public engine::Component {
    FQ_COMPONENT(DatabaseInitializer)
};

}
