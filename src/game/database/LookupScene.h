#pragma once

#include "engine/SceneBuilder.h"

namespace game {

// The player lookup screen: a number field ("Screen/PlayerId"), a "Search"
// button bound to QuestionSearchUI::SearchPlayer, the result label
// ("Screen/Result") and a "Back" button to the menu.
services::Result<void> build_lookup_scene(engine::BuildContext&);

}
