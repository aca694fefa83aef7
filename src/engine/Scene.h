#pragma once

#include "engine/SceneObject.h"

#include <memory>
#include <string>

namespace engine {

class Engine;

// One scene: a root object (not itself addressable by path: paths start at
// its children), its name and its index in the scene list. A scene is built
// detached, possibly on another thread, and becomes live when the engine
// switches it in; from then on its components run.
class Scene {
public:
    Scene(std::string name, int index);
    ~Scene();
    Scene(Scene const&) = delete;
    Scene& operator=(Scene const&) = delete;

    std::string const& name() const { return m_name; }
    int index() const { return m_index; }
    SceneObject& root() { return *m_root; }
    SceneObject const& root() const { return *m_root; }
    bool live() const { return m_engine != nullptr; }
    Engine* engine() const { return m_engine; }

    // The first component of type T on any shown object of the scene.
    template<typename T>
    T* find_first() const
    {
        return m_root->find_in_subtree<T>();
    }

private:
    friend class Engine;

    std::string m_name;
    int m_index;
    std::unique_ptr<SceneObject> m_root;
    Engine* m_engine { nullptr };
};

}
