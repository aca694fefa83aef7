#include "game/SceneKinds.h"

#include "game/shell/MenuScene.h"
#include "game/wordguess/WordGuessScene.h"

namespace game {

engine::SceneBuilders scene_builders()
{
    engine::SceneBuilders builders;
    builders.add("wordguess", build_wordguess_scene);
    builders.add("menu", build_menu_scene);
    return builders;
}

}
