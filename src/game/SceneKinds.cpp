#include "game/SceneKinds.h"

namespace game {

engine::SceneBuilders scene_builders()
{
    engine::SceneBuilders builders;
    return builders;
}

}
