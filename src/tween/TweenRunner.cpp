#include "tween/TweenRunner.h"

#include <algorithm>

namespace tween {

namespace {

void const* key_of(std::variant<Tween, Sequence> const& item)
{
    return std::visit([](auto const& t) { return t.target_key(); }, item);
}

bool tween_of(std::variant<Tween, Sequence> const& item, void const* key)
{
    auto const* tween = std::get_if<Tween>(&item);
    return tween && key && tween->target_key() == key;
}

}

Handle TweenRunner::push(engine::Owner owner, std::variant<Tween, Sequence> item)
{
    // A sequence checks its owner between its items too: a callback that ends
    // the owner stops the rest of the timeline.
    if (auto* sequence = std::get_if<Sequence>(&item))
        sequence->set_guard([owner] { return owner.running(); });
    Entry entry { std::move(owner), m_next_id++, std::move(item) };
    // While anything is moving, the entry list must keep its place in memory
    // (and its length, for update's loop): newcomers wait outside.
    auto& list = m_busy > 0 ? m_pending : m_entries;
    list.push_back(std::move(entry));
    return Handle { list.back().id };
}

Handle TweenRunner::add(engine::Owner owner, Tween tween)
{
    auto handle = push(std::move(owner), std::move(tween));
    if (m_motion_reduced) {
        for (auto* list : { &m_entries, &m_pending }) {
            for (auto& entry : *list) {
                if (entry.id == handle.id)
                    entry.complete_requested = true;
            }
        }
    }
    return handle;
}

Handle TweenRunner::add(engine::Owner owner, Sequence sequence)
{
    return push(std::move(owner), std::move(sequence));
}

Handle TweenRunner::delayed_call(engine::Owner owner, float seconds, std::function<void()> callback, TimeMode mode)
{
    Tween wait = Tween::wait(seconds);
    wait.set_time_mode(mode);
    wait.on_complete = std::move(callback);
    return push(std::move(owner), std::move(wait));
}

void TweenRunner::update(float game_dt, float real_dt)
{
    game_dt = std::max(0.0f, game_dt);
    real_dt = std::max(0.0f, real_dt);
    ++m_busy;
    for (size_t i = 0; i < m_entries.size(); ++i) {
        Entry& entry = m_entries[i];
        if (entry.dead)
            continue;
        if (!entry.owner.running()) {
            entry.dead = true;
            continue;
        }
        m_moving = &entry;
        Status status = std::visit(
            [&](auto& item) {
                return item.advance(item.time_mode() == TimeMode::Real ? real_dt : game_dt);
            },
            entry.item);
        m_moving = nullptr;
        if (status != Status::Running) {
            entry.dead = true;
        } else if (entry.complete_requested && !entry.dead) {
            entry.dead = true;
            if (entry.owner.running())
                std::visit([](auto& item) { item.complete_now(); }, entry.item);
        }
    }
    finish_operation();
}

void TweenRunner::finish_operation()
{
    if (--m_busy > 0)
        return;
    std::erase_if(m_entries, [](Entry const& e) { return e.dead; });
    for (auto& entry : m_pending) {
        if (!entry.dead)
            m_entries.push_back(std::move(entry));
    }
    m_pending.clear();
}

void TweenRunner::kill(void const* target_key)
{
    if (target_key == nullptr)
        return;
    for (auto* list : { &m_entries, &m_pending }) {
        for (auto& entry : *list) {
            if (entry.dead)
                continue;
            if (key_of(entry.item) == target_key)
                entry.dead = true;
            else if (auto* sequence = std::get_if<Sequence>(&entry.item))
                sequence->drop_items_of(target_key);
        }
    }
}

template<typename Match>
void TweenRunner::complete_where(Match match)
{
    ++m_busy;
    // Completing fires callbacks, which may add (to m_pending) or complete
    // more; walk by index and re-read the list length every time.
    for (auto* list : { &m_entries, &m_pending }) {
        for (size_t i = 0; i < list->size(); ++i) {
            Entry& entry = (*list)[i];
            if (entry.dead || !match(entry))
                continue;
            if (!entry.owner.running()) {
                entry.dead = true;
                continue;
            }
            if (&entry == m_moving) {
                entry.complete_requested = true;
                continue;
            }
            entry.dead = true;
            // Moved out first: a callback adding to m_pending may move it.
            auto item = std::move(entry.item);
            std::visit([](auto& it) { it.complete_now(); }, item);
        }
    }
    finish_operation();
}

void TweenRunner::complete(void const* target_key)
{
    if (target_key == nullptr)
        return;
    complete_where([target_key](Entry const& entry) {
        if (auto const* sequence = std::get_if<Sequence>(&entry.item))
            return sequence->involves(target_key);
        return tween_of(entry.item, target_key);
    });
}

void TweenRunner::kill(Handle handle)
{
    for (auto* list : { &m_entries, &m_pending }) {
        for (auto& entry : *list) {
            if (entry.id == handle.id)
                entry.dead = true;
        }
    }
}

void TweenRunner::complete(Handle handle)
{
    complete_where([handle](Entry const& entry) { return entry.id == handle.id; });
}

bool TweenRunner::running(Handle handle) const
{
    for (auto const* list : { &m_entries, &m_pending }) {
        for (auto const& entry : *list) {
            if (entry.id == handle.id && !entry.dead)
                return true;
        }
    }
    return false;
}

size_t TweenRunner::size() const
{
    size_t count = 0;
    for (auto const* list : { &m_entries, &m_pending })
        count += std::count_if(list->begin(), list->end(), [](Entry const& e) { return !e.dead; });
    return count;
}

void TweenRunner::clear()
{
    for (auto* list : { &m_entries, &m_pending }) {
        for (auto& entry : *list)
            entry.dead = true;
    }
    if (m_busy == 0) {
        m_entries.clear();
        m_pending.clear();
    }
}

TweenRunner& runner()
{
    static TweenRunner instance;
    return instance;
}

}
