#pragma once

#include <cstddef>
#include <memory>

namespace engine {

// A Lifeline is the liveness token of anything others may refer to weakly
// (scene objects, components, UI elements). When its owner dies the token
// ends and every Weak<T> made from it reads as none. Copying an owner gives
// the copy a fresh token: clones are new things, not aliases.
class Lifeline {
public:
    Lifeline() = default;
    Lifeline(Lifeline const&) { }
    Lifeline& operator=(Lifeline const&) { return *this; }
    ~Lifeline() = default;

    std::weak_ptr<char const> watch() const { return m_token; }
    void end() { m_token.reset(); }
    bool alive() const { return m_token != nullptr; }

private:
    std::shared_ptr<char const> m_token { std::make_shared<char const>(0) };
};

// Base for anything that hands out weak references.
class Tracked {
public:
    Lifeline const& lifeline() const { return m_lifeline; }

protected:
    Tracked() = default;
    Tracked(Tracked const&) = default;
    Tracked& operator=(Tracked const&) = default;
    ~Tracked() = default;
    void end_lifeline() { m_lifeline.end(); }

private:
    Lifeline m_lifeline;
};

// A non-owning reference that never dangles: once the target is gone (or has
// ended its lifeline) get() returns nullptr.
template<typename T>
class Weak {
public:
    Weak() = default;
    Weak(std::nullptr_t) { }
    Weak(T* target)
        : m_ptr(target)
    {
        if (target)
            m_token = target->lifeline().watch();
    }
    template<typename U>
    Weak(Weak<U> const& other)
        requires std::is_convertible_v<U*, T*>
        : m_ptr(other.get())
    {
        if (m_ptr)
            m_token = m_ptr->lifeline().watch();
    }

    T* get() const { return m_token.expired() ? nullptr : m_ptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(Weak const& other) const { return get() == other.get(); }
    bool operator==(T const* other) const { return get() == other; }
    void reset() { *this = Weak(); }

private:
    T* m_ptr { nullptr };
    std::weak_ptr<char const> m_token;
};

}
