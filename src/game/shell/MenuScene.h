#pragma once

#include "engine/SceneBuilder.h"

namespace game {

// Builds the main menu: the main panel, the level panel with both level
// selectors (one button per level scene of the scene list), the
// how-to-play panel and the erase-progress confirmation.
services::Result<void> build_menu_scene(engine::BuildContext&);

}
