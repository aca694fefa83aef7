#include "game/SceneKinds.h"

#include "game/connections/ConnectionsScene.h"
#include "game/database/LookupScene.h"
#include "game/database/StartupScene.h"
#include "game/gallery/GalleryScene.h"
#include "game/lineup/LineupScene.h"
#include "game/quiz/QuizScene.h"
#include "game/shell/Captions.h"
#include "game/shell/MenuScene.h"
#include "game/topten/TopTenScene.h"
#include "game/wordguess/WordGuessScene.h"

namespace game {

engine::SceneBuilders scene_builders()
{
    // Each builder is followed by the captions pass: scene-authored texts
    // follow the selected language.
    CaptionedBuilders builders;
    builders.add("startup", build_startup_scene);
    builders.add("lookup", build_lookup_scene);
    builders.add("wordguess", build_wordguess_scene);
    builders.add("connections", build_connections_scene);
    builders.add("menu", build_menu_scene);
    builders.add("quiz", build_quiz_scene);
    builders.add("topten", build_topten_scene);
    builders.add("lineup", build_lineup_scene);
    builders.add("gallery", build_gallery_scene);
    return builders.take();
}

}
