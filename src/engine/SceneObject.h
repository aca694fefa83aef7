#pragma once

#include "engine/Component.h"
#include "engine/Rect.h"
#include "engine/Weak.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class Scene;

// A node of a scene: a name, an ordered list of children that it owns, its
// own shown flag, a layout box and the components attached to it.
//
// "Shown" is the object's own flag; shown_in_tree() is true when the object
// and every parent are shown. Only objects of a live scene run components.
class SceneObject : public Tracked {
public:
    explicit SceneObject(std::string name = {});
    SceneObject(SceneObject const&) = delete;
    SceneObject& operator=(SceneObject const&) = delete;
    ~SceneObject();

    std::string const& name() const { return m_name; }
    void set_name(std::string name) { m_name = std::move(name); }

    SceneObject* parent() const { return m_parent; }
    size_t child_count() const { return m_children.size(); }
    SceneObject* child(size_t index) const;
    SceneObject* child(std::string_view name) const;
    // Walks names joined by '/' down from this object.
    SceneObject* find_path(std::string_view path) const;
    // Names from the scene root joined by '/'.
    std::string path() const;

    SceneObject& add_child(std::string name);
    SceneObject& adopt(std::unique_ptr<SceneObject>);
    size_t sibling_index() const;
    void set_sibling_index(size_t);

    bool shown() const { return m_shown; }
    void set_shown(bool);
    bool shown_in_tree() const { return m_shown_in_tree; }

    Rect& rect() { return m_rect; }
    Rect const& rect() const { return m_rect; }

    // Components.
    template<typename T, typename... Args>
    T& add(Args&&... args)
    {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        attach(std::move(owned));
        return ref;
    }
    size_t component_count() const { return m_components.size(); }
    Component* component(size_t index) const { return m_components[index].get(); }

    // On this object only.
    template<typename T>
    T* get() const
    {
        for (auto const& c : m_components) {
            if (auto* t = dynamic_cast<T*>(c.get()))
                return t;
        }
        return nullptr;
    }
    // The first on this object or among its shown descendants, depth first in
    // hierarchy order.
    template<typename T>
    T* find_in_subtree() const
    {
        if (auto* t = get<T>())
            return t;
        for (auto const& child : m_children) {
            if (!child->shown())
                continue;
            if (auto* t = child->find_in_subtree<T>())
                return t;
        }
        return nullptr;
    }
    // Every one on this object and its shown descendants, in hierarchy order.
    template<typename T>
    std::vector<T*> all_in_subtree() const
    {
        std::vector<T*> out;
        collect<T>(out);
        return out;
    }
    // The nearest on this object or above it.
    template<typename T>
    T* find_above() const
    {
        for (auto const* o = this; o; o = o->parent()) {
            if (auto* t = o->get<T>())
                return t;
        }
        return nullptr;
    }

    // Removal takes effect at the end of the frame (see Engine::run_frame);
    // until then the object is out of play: no more ticks or starts.
    void remove();
    bool removal_pending() const { return m_removal_pending; }

    // Survive scene changes: the object moves to the resident root when the
    // next scene is switched in.
    void keep_across_scenes() { m_keep_across_scenes = true; }
    bool kept_across_scenes() const { return m_keep_across_scenes; }

    // A deep copy (name, flags, layout, components with their settings,
    // children) added as the last child of `parent`. References held by the
    // copied components still point where the template's pointed.
    SceneObject& clone_into(SceneObject& parent) const;

    // The live scene this object belongs to, or none while detached or being
    // built.
    Scene* scene() const { return m_scene; }

private:
    friend class Scene;
    friend class Engine;

    template<typename T>
    void collect(std::vector<T*>& out) const
    {
        for (auto const& c : m_components) {
            if (auto* t = dynamic_cast<T*>(c.get()))
                out.push_back(t);
        }
        for (auto const& child : m_children) {
            if (child->shown())
                child->collect<T>(out);
        }
    }

    void attach(std::unique_ptr<Component>);
    std::unique_ptr<SceneObject> deep_copy() const;
    void set_scene_recursive(Scene*);
    void refresh_shown_in_tree(bool parent_shown);
    std::unique_ptr<SceneObject> detach_child(SceneObject&);

    std::string m_name;
    SceneObject* m_parent { nullptr };
    std::vector<std::unique_ptr<SceneObject>> m_children;
    std::vector<std::unique_ptr<Component>> m_components;
    Rect m_rect { *this };
    Scene* m_scene { nullptr };
    bool m_shown { true };
    bool m_shown_in_tree { true };
    bool m_removal_pending { false };
    bool m_keep_across_scenes { false };
};

}
