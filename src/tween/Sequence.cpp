#include "tween/Sequence.h"

#include <algorithm>

namespace tween {

namespace {

constexpr double time_slack = 1e-6;

}

Sequence& Sequence::place(double at, Tween tween)
{
    Item item;
    item.at = std::max(0.0, at);
    item.end = item.at + tween.total_time();
    item.tween = std::move(tween);
    m_last_start = item.at;
    m_duration = std::max(m_duration, item.end);
    m_items.push_back(std::move(item));
    return *this;
}

Sequence& Sequence::append(Tween tween)
{
    return place(m_duration, std::move(tween));
}

Sequence& Sequence::join(Tween tween)
{
    return place(m_last_start, std::move(tween));
}

Sequence& Sequence::insert(float at_time, Tween tween)
{
    return place(at_time, std::move(tween));
}

Sequence& Sequence::append_interval(float seconds)
{
    m_duration += std::max(0.0f, seconds);
    return *this;
}

Sequence& Sequence::append_callback(std::function<void()> callback)
{
    Item item;
    item.at = m_duration;
    item.end = m_duration;
    item.callback = std::move(callback);
    m_last_start = item.at;
    m_items.push_back(std::move(item));
    return *this;
}

Sequence& Sequence::set_delay(float seconds)
{
    m_delay = std::max(0.0f, seconds);
    return *this;
}

Sequence& Sequence::set_time_mode(TimeMode mode)
{
    m_time_mode = mode;
    return *this;
}

Sequence& Sequence::set_target_key(void const* key)
{
    m_target_key = key;
    return *this;
}

Sequence& Sequence::set_guard(std::function<bool()> guard)
{
    m_guard = std::move(guard);
    return *this;
}

bool Sequence::involves(void const* key) const
{
    if (key == nullptr)
        return false;
    if (key == m_target_key)
        return true;
    return std::any_of(m_items.begin(), m_items.end(), [key](Item const& item) {
        return !item.done && item.tween && item.tween->target_key() == key;
    });
}

void Sequence::drop_items_of(void const* key)
{
    for (auto& item : m_items) {
        if (item.tween && item.tween->target_key() == key)
            item.done = true;
    }
}

Status Sequence::advance(float dt)
{
    return seek(m_elapsed + std::max(0.0f, dt));
}

Status Sequence::seek(double time)
{
    // A callback that reaches back into the sequence while it moves gets the
    // status as it stands; the move under way finishes the job.
    if (m_status != Status::Running || m_moving)
        return m_status;
    m_elapsed = std::max(m_elapsed, time);
    double local = m_elapsed - m_delay;
    if (local + time_slack < 0)
        return m_status;
    bool reached_end = local + time_slack >= m_duration;
    m_moving = true;
    run_to(reached_end ? m_duration : local);
    m_moving = false;
    if (reached_end && m_status == Status::Running && m_guard && !m_guard())
        m_status = Status::Dropped;
    if (reached_end && m_status == Status::Running) {
        m_status = Status::Finished;
        if (on_complete) {
            auto callback = on_complete;
            callback();
        }
    }
    return m_status;
}

Status Sequence::complete_now()
{
    return seek(std::max(m_elapsed, m_delay + m_duration));
}

void Sequence::run_to(double local)
{
    // Stop at every item start and end on the way, so that each moment is
    // dealt with before anything later happens.
    m_stops.clear();
    for (auto const& item : m_items) {
        if (item.done)
            continue;
        for (double t : { item.at, item.end }) {
            if (t > m_local && t < local)
                m_stops.push_back(t);
        }
    }
    std::sort(m_stops.begin(), m_stops.end());
    m_stops.erase(std::unique(m_stops.begin(), m_stops.end()), m_stops.end());
    m_stops.push_back(local);

    for (double stop : m_stops) {
        m_local = std::max(m_local, stop);
        for (size_t i = 0; i < m_items.size(); ++i) {
            if (m_guard && !m_guard()) {
                m_status = Status::Dropped;
                return;
            }
            step_item(m_items[i], m_local);
        }
    }
}

void Sequence::step_item(Item& item, double local)
{
    if (item.done || local + time_slack < item.at)
        return;
    if (!item.tween) {
        item.done = true;
        if (item.callback) {
            auto callback = item.callback;
            callback();
        }
        return;
    }
    if (item.tween->seek(local - item.at) != Status::Running)
        item.done = true;
}

}
