#include "game/shell/CHEKinternet.h"

#include "engine/SceneObject.h"
#include "services/Platform.h"
#include "services/Services.h"

namespace game {

void CHEKinternet::on_physics(float)
{
    if (auto* panel = panelTRY.get())
        panel->set_shown(!services::platform().network_reachable());
}

}
