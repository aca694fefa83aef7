#pragma once

#include "engine/SceneBuilder.h"

namespace game {

// The first scene: a title, the loading bar ("Screen/ProgressBar") and a
// status line ("Screen/Status") over the loading panel, and the
// DatabaseManager on its own object ("DatabaseManager") so that it alone
// survives the switch to the menu.
services::Result<void> build_startup_scene(engine::BuildContext&);

}
