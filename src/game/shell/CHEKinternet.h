#pragma once

#include "engine/Component.h"
#include "engine/Weak.h"

namespace engine {
class SceneObject;
}

namespace game {

// Shows `panelTRY` while the device reports no network, checked at every
// physics tick, and hides it as soon as the network is back.
class CHEKinternet : public engine::Component {
    FQ_COMPONENT(CHEKinternet)
public:
    engine::Weak<engine::SceneObject> panelTRY;

protected:
    void on_physics(float) override;
};

}
