#pragma once

#include "engine/SceneBuilder.h"

namespace game {

// The builders of every scene kind the scene list may name.
engine::SceneBuilders scene_builders();

}
