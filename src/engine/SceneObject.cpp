#include "engine/SceneObject.h"

#include "engine/Engine.h"
#include "engine/Scene.h"

#include <algorithm>
#include <cassert>

namespace engine {

SceneObject::SceneObject(std::string name)
    : m_name(std::move(name))
{
}

SceneObject::~SceneObject()
{
    // Children and components go before the lifeline so that weak references
    // to them read as none during our own teardown too.
    m_children.clear();
    m_components.clear();
}

SceneObject* SceneObject::child(size_t index) const
{
    return index < m_children.size() ? m_children[index].get() : nullptr;
}

SceneObject* SceneObject::child(std::string_view name) const
{
    for (auto const& c : m_children) {
        if (c->name() == name)
            return c.get();
    }
    return nullptr;
}

SceneObject* SceneObject::find_path(std::string_view path) const
{
    auto const* current = this;
    while (!path.empty()) {
        auto slash = path.find('/');
        auto part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        if (part.empty())
            continue;
        current = current->child(part);
        if (!current)
            return nullptr;
    }
    return const_cast<SceneObject*>(current);
}

std::string SceneObject::path() const
{
    std::vector<std::string_view> names;
    for (auto const* o = this; o && o->m_parent; o = o->m_parent)
        names.push_back(o->m_name);
    std::string out;
    for (auto it = names.rbegin(); it != names.rend(); ++it) {
        if (!out.empty())
            out += '/';
        out += *it;
    }
    return out;
}

SceneObject& SceneObject::add_child(std::string name)
{
    return adopt(std::make_unique<SceneObject>(std::move(name)));
}

SceneObject& SceneObject::adopt(std::unique_ptr<SceneObject> child)
{
    assert(child && !child->m_parent);
    SceneObject& ref = *child;
    ref.m_parent = this;
    m_children.push_back(std::move(child));
    ref.refresh_shown_in_tree(m_shown_in_tree);
    ref.set_scene_recursive(m_scene);
    if (m_scene && m_scene->engine() && ref.m_shown_in_tree)
        m_scene->engine()->object_became_shown(ref);
    return ref;
}

std::unique_ptr<SceneObject> SceneObject::detach_child(SceneObject& child)
{
    for (auto it = m_children.begin(); it != m_children.end(); ++it) {
        if (it->get() == &child) {
            if (m_scene && m_scene->engine())
                m_scene->engine()->invalidate_ticking();
            auto owned = std::move(*it);
            m_children.erase(it);
            owned->m_parent = nullptr;
            return owned;
        }
    }
    return nullptr;
}

size_t SceneObject::sibling_index() const
{
    if (!m_parent)
        return 0;
    auto const& siblings = m_parent->m_children;
    for (size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == this)
            return i;
    }
    return 0;
}

void SceneObject::set_sibling_index(size_t index)
{
    if (!m_parent)
        return;
    auto& siblings = m_parent->m_children;
    size_t from = sibling_index();
    index = std::min(index, siblings.size() - 1);
    if (from == index)
        return;
    auto owned = std::move(siblings[from]);
    siblings.erase(siblings.begin() + static_cast<std::ptrdiff_t>(from));
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(index), std::move(owned));
    if (m_scene && m_scene->engine())
        m_scene->engine()->invalidate_ticking();
}

void SceneObject::set_shown(bool shown)
{
    if (m_shown == shown)
        return;
    bool was = m_shown_in_tree;
    m_shown = shown;
    refresh_shown_in_tree(m_parent ? m_parent->m_shown_in_tree : true);
    if (!m_scene || !m_scene->engine() || was == m_shown_in_tree)
        return;
    if (m_shown_in_tree)
        m_scene->engine()->object_became_shown(*this);
    else
        m_scene->engine()->object_became_hidden(*this);
}

void SceneObject::refresh_shown_in_tree(bool parent_shown)
{
    m_shown_in_tree = m_shown && parent_shown;
    for (auto& c : m_children)
        c->refresh_shown_in_tree(m_shown_in_tree);
}

void SceneObject::set_scene_recursive(Scene* scene)
{
    m_scene = scene;
    for (auto& c : m_children)
        c->set_scene_recursive(scene);
}

void SceneObject::attach(std::unique_ptr<Component> component)
{
    Component& ref = *component;
    ref.m_object = this;
    m_components.push_back(std::move(component));
    if (m_scene && m_scene->engine() && m_shown_in_tree && !m_removal_pending)
        m_scene->engine()->component_attached(ref);
}

void SceneObject::remove()
{
    if (m_removal_pending)
        return;
    m_removal_pending = true;
    if (m_scene && m_scene->engine()) {
        m_scene->engine()->queue_removal(*this);
        return;
    }
    // Not live: nothing runs, so it can go at once.
    if (m_parent)
        m_parent->detach_child(*this);
}

std::unique_ptr<SceneObject> SceneObject::deep_copy() const
{
    auto copy = std::make_unique<SceneObject>(m_name);
    copy->m_shown = m_shown;
    copy->m_rect.copy_settings_from(m_rect);
    for (auto const& c : m_components) {
        auto cloned = c->clone();
        cloned->m_object = copy.get();
        copy->m_components.push_back(std::move(cloned));
    }
    for (auto const& child : m_children) {
        if (child->m_removal_pending)
            continue;
        auto c = child->deep_copy();
        c->m_parent = copy.get();
        copy->m_children.push_back(std::move(c));
    }
    return copy;
}

SceneObject& SceneObject::clone_into(SceneObject& parent) const
{
    return parent.adopt(deep_copy());
}

}
