#pragma once

#include "engine/Component.h"
#include "engine/Weak.h"

namespace engine {
class SceneObject;
}

namespace game {

// Hides one screen object on request (a panel's close button).
class deletijaba : public engine::Component {
    FQ_COMPONENT(deletijaba)
public:
    engine::Weak<engine::SceneObject> deletijabaaa;

    void deleteI();
};

}
