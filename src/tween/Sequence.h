#pragma once

#include "tween/Tween.h"

#include <functional>
#include <optional>
#include <vector>

namespace tween {

// Tweens and callbacks laid out on one timeline.
//
// append() places a tween at the current end; join() places it at the start
// of the last tween or callback placed (intervals don't count); insert() at a
// given time. A tween's own delay shifts it within its slot. The sequence's
// duration is the end of its last item; its delay comes before all of it and
// its time mode drives every item (the items' own time modes are ignored).
//
// Moving the sequence works through its timeline in time order, even across a
// big jump: an item that ends before a later one starts has finished (and set
// its end value) by then, and every callback fires exactly once, in order.
// Items at the same moment go in the order they were placed. An item whose
// target is gone is dropped; the rest of the sequence carries on.
class Sequence {
public:
    Sequence& append(Tween);
    Sequence& join(Tween);
    Sequence& insert(float at_time, Tween);
    Sequence& append_interval(float seconds);
    Sequence& append_callback(std::function<void()>);

    Sequence& set_delay(float seconds);
    Sequence& set_time_mode(TimeMode);
    // kill/complete by this key act on the whole sequence.
    Sequence& set_target_key(void const* key);
    // Asked before every item and callback: once it answers false the
    // sequence is dropped where it stands (TweenRunner sets it to the owner's
    // check).
    Sequence& set_guard(std::function<bool()>);

    float delay() const { return m_delay; }
    float duration() const { return static_cast<float>(m_duration); }
    TimeMode time_mode() const { return m_time_mode; }
    void const* target_key() const { return m_target_key; }

    std::function<void()> on_complete;

    bool done() const { return m_status != Status::Running; }
    Status status() const { return m_status; }
    // Whether `key` is the sequence's own key or that of a tween still in it.
    bool involves(void const* key) const;
    // Drops every tween of `key` from the timeline without touching values.
    void drop_items_of(void const* key);

    // Driving, as for Tween: advance() by dt, seek() to a time since the
    // sequence was started (delay included), complete_now() to the end.
    Status advance(float dt);
    Status seek(double time);
    Status complete_now();

private:
    struct Item {
        double at { 0 };
        double end { 0 };
        std::optional<Tween> tween;
        std::function<void()> callback;
        bool done { false };
    };

    Sequence& place(double at, Tween);
    void run_to(double local);
    void step_item(Item&, double local);

    std::vector<Item> m_items;
    std::vector<double> m_stops; // scratch for run_to
    double m_duration { 0 };
    double m_last_start { 0 };
    float m_delay { 0 };
    TimeMode m_time_mode { TimeMode::Game };
    void const* m_target_key { nullptr };
    std::function<bool()> m_guard;
    double m_elapsed { 0 };
    double m_local { 0 };
    Status m_status { Status::Running };
    bool m_moving { false };
};

}
