#include "game/shell/deletijaba.h"

#include "engine/SceneObject.h"

namespace game {

void deletijaba::deleteI()
{
    if (auto* o = deletijabaaa.get())
        o->set_shown(false);
}

}
