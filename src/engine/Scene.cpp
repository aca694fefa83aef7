#include "engine/Scene.h"

namespace engine {

Scene::Scene(std::string name, int index)
    : m_name(std::move(name))
    , m_index(index)
    , m_root(std::make_unique<SceneObject>(m_name))
{
    m_root->rect().stretch();
}

Scene::~Scene() = default;

}
