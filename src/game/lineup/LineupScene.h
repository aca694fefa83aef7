#pragma once

#include "engine/SceneBuilder.h"

namespace game {

// Builds a lineup level from its content file:
//   {"match", "date", "team", "formation": "4-3-3", "sources": [...],
//    "slots": [{"position": "GK", "name": "...", "nbr": N, "note": "..."}, x11]}
// The first slot is the goalkeeper; the others fill the formation's lines
// from the back, each line in the order given (drawn from right to left as
// the team attacks up the screen). Slot k is the button "slot-k", its search
// box "Sb-k" with the slot picker "Sb-k/card/picker" (text field
// ".../picker/field"); the answer of slot k is entry nbr of "Words".
services::Result<void> build_lineup_scene(engine::BuildContext&);

}
