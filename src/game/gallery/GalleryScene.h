#pragma once

#include "engine/SceneBuilder.h"

namespace game {

// Builds the gallery: every UI element in its states (buttons normal and
// disabled, toggles on and off, input fields with text and with their
// placeholder, a drop-down, a slider, fill amounts, group transparency,
// rich, wrapped and Arabic labels, a scroll list). Living documentation of
// the toolkit and a visual smoke check; "Tap me" counts its clicks on a label
// and in the log.
services::Result<void> build_gallery_scene(engine::BuildContext&);

}
