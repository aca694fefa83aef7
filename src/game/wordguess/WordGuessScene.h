#pragma once

#include "engine/SceneBuilder.h"

namespace game {

// Builds a word-guess level from its content file
// {"nbr": entry, "rows": R, "letters": N}: title, an R x N board with the
// error popup, the on-screen keyboard and the two end panels.
services::Result<void> build_wordguess_scene(engine::BuildContext&);

}
