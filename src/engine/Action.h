#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace engine {

// The listeners of a click or value-changed event. Two kinds:
//   bind()  the scene's own listeners; they stay for the scene's life;
//   add()   listeners added by code; remove_added() drops all of them at
//           once, leaving the scene's in place.
// invoke() calls the scene's listeners first, then the added ones, each in
// the order given. A listener may change the lists; the change applies from
// the next invoke.
template<typename... Args>
class Action {
public:
    using Listener = std::function<void(Args...)>;

    void bind(Listener fn) { m_bound.push_back(std::move(fn)); }
    int add(Listener fn)
    {
        int id = ++m_next_id;
        m_added.emplace_back(id, std::move(fn));
        return id;
    }
    void remove(int id)
    {
        std::erase_if(m_added, [id](auto const& entry) { return entry.first == id; });
    }
    void remove_added() { m_added.clear(); }
    void clear()
    {
        m_bound.clear();
        m_added.clear();
    }

    size_t bound_count() const { return m_bound.size(); }
    size_t added_count() const { return m_added.size(); }

    void invoke(Args... args) const
    {
        auto bound = m_bound;
        auto added = m_added;
        for (auto const& fn : bound)
            fn(args...);
        for (auto const& [id, fn] : added)
            fn(args...);
    }

private:
    std::vector<Listener> m_bound;
    std::vector<std::pair<int, Listener>> m_added;
    int m_next_id { 0 };
};

}
