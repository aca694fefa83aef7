#pragma once

#include "engine/Math.h"

#include <concepts>
#include <memory>
#include <type_traits>

namespace tween {

// What a tween animates. The tween calls begin() once, when it actually starts
// (after its delay), then apply() with eased progress every time it moves.
// Progress 0 is the start, exactly 1 is the end; Back and Elastic eases pass
// values outside 0..1 in between.
class Track {
public:
    virtual ~Track() = default;
    virtual std::unique_ptr<Track> clone() const = 0;
    virtual void begin() = 0;
    virtual void apply(float progress) = 0;
};

// Types a tween can move between two values: float, Vec2, Vec3, Color.
template<typename T>
concept Tweenable = std::copyable<T> && requires(T a, float t) {
    { engine::lerp(a, a, t) } -> std::same_as<T>;
};

// Moves a value from wherever it is at begin() to a fixed end, read and
// written through the given callables.
template<Tweenable T, typename Get, typename Set>
class ValueTrack final : public Track {
public:
    ValueTrack(Get get, Set set, T end)
        : m_get(std::move(get))
        , m_set(std::move(set))
        , m_end(end)
    {
    }

    std::unique_ptr<Track> clone() const override { return std::make_unique<ValueTrack>(*this); }
    void begin() override { m_start = m_get(); }
    void apply(float progress) override
    {
        // lerp at 1 can miss the end by a rounding step; the end is exact.
        if (progress == 1.0f)
            m_set(m_end);
        else
            m_set(engine::lerp(m_start, m_end, progress));
    }

private:
    Get m_get;
    Set m_set;
    T m_start {};
    T m_end {};
};

}
