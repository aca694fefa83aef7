#pragma once

#include "engine/SceneBuilder.h"

namespace game {

// The player lookup screen: a name field ("Screen/PlayerName") whose match
// list ("Screen/Matches", rows "Match1".."Match10", PlayerNameSearch) fills
// the number field, a number field ("Screen/PlayerId"), a "Search" button
// bound to QuestionSearchUI::SearchPlayer, the result label
// ("Screen/Result") and a "Back" button to the menu.
services::Result<void> build_lookup_scene(engine::BuildContext&);

}
