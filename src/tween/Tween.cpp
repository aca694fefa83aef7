#include "tween/Tween.h"

#include <algorithm>

namespace tween {

namespace {

// Time sums of 1/60 steps come a hair off round numbers; this much is "there".
constexpr double time_slack = 1e-6;

}

Tween Tween::wait(float seconds)
{
    return Tween(nullptr, seconds);
}

Tween::Tween(std::unique_ptr<Track> track, float duration)
    : m_track(std::move(track))
    , m_duration(std::max(0.0f, duration))
{
}

Tween::Tween(Tween const& other)
    : on_complete(other.on_complete)
    , m_track(other.m_track ? other.m_track->clone() : nullptr)
    , m_duration(other.m_duration)
    , m_delay(other.m_delay)
    , m_ease(other.m_ease)
    , m_time_mode(other.m_time_mode)
    , m_alive(other.m_alive)
    , m_watches_target(other.m_watches_target)
    , m_target_key(other.m_target_key)
    , m_elapsed(other.m_elapsed)
    , m_started(other.m_started)
    , m_status(other.m_status)
{
}

Tween& Tween::operator=(Tween const& other)
{
    if (this != &other)
        *this = Tween(other);
    return *this;
}

Tween& Tween::set_delay(float seconds)
{
    m_delay = std::max(0.0f, seconds);
    return *this;
}

Tween& Tween::set_ease(Ease ease)
{
    m_ease = ease;
    return *this;
}

Tween& Tween::set_time_mode(TimeMode mode)
{
    m_time_mode = mode;
    return *this;
}

Tween& Tween::set_target(engine::Weak<engine::Tracked> alive, void const* key)
{
    m_watches_target = static_cast<bool>(alive);
    m_alive = std::move(alive);
    m_target_key = key;
    return *this;
}

Tween& Tween::set_target_key(void const* key)
{
    m_target_key = key;
    return *this;
}

Status Tween::advance(float dt)
{
    return seek(m_elapsed + std::max(0.0f, dt));
}

Status Tween::seek(double time)
{
    if (m_status != Status::Running)
        return m_status;
    if (target_lost())
        return m_status = Status::Dropped;
    m_elapsed = std::max(m_elapsed, time);
    double local = m_elapsed - m_delay;
    if (local + time_slack < 0)
        return m_status;
    if (!m_started) {
        m_started = true;
        if (m_track)
            m_track->begin();
    }
    if (local + time_slack >= m_duration) {
        finish();
        return m_status;
    }
    if (m_track) {
        float t = static_cast<float>(std::max(0.0, local) / m_duration);
        m_track->apply(apply_ease(m_ease, t));
    }
    return m_status;
}

Status Tween::complete_now()
{
    if (m_status != Status::Running)
        return m_status;
    if (target_lost())
        return m_status = Status::Dropped;
    m_elapsed = std::max(m_elapsed, total_time());
    if (!m_started) {
        m_started = true;
        if (m_track)
            m_track->begin();
    }
    finish();
    return m_status;
}

void Tween::finish()
{
    if (m_track)
        m_track->apply(1.0f);
    m_status = Status::Finished;
    // The callback may drop the last reference to whatever owns this tween's
    // lambdas; call a copy.
    if (on_complete) {
        auto callback = on_complete;
        callback();
    }
}

}
