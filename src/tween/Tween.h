#pragma once

#include "engine/Weak.h"
#include "tween/Ease.h"
#include "tween/Track.h"

#include <functional>
#include <memory>
#include <type_traits>

namespace tween {

// Which clock drives a tween: game time follows the global time scale (and
// stops while the game is paused); real time always runs.
enum class TimeMode { Game, Real };

// Where a tween or sequence stands after it was moved.
enum class Status { Running, Finished, Dropped };

// One animated value over a duration.
//
// A tween waits out its delay, then starts: the track reads its start value
// at that moment (so a fade that starts later starts from whatever the value
// is then), and the value moves along the ease until the duration is over.
// At the end the value is exactly the end value and on_complete fires.
//
// A tween may name a target: a weak reference that says whether the animated
// thing still lives, and a key that TweenRunner::kill/complete look for. Once
// the target is gone the tween is dropped without touching the value again
// and without firing on_complete.
//
// Tweens are plain values: make one, set ease and delay, then hand it to the
// runner or to a Sequence, which keeps its own copy.
class Tween {
public:
    // A tween with nothing to animate: it just takes `seconds`, then completes.
    static Tween wait(float seconds);

    // Moves the value read by `get` and written by `set` to `end` over
    // `duration` seconds. The value type is what `get` returns.
    template<typename Get, typename Set>
    static Tween animate(Get get, Set set, std::decay_t<std::invoke_result_t<Get&>> end, float duration)
    {
        using T = std::decay_t<std::invoke_result_t<Get&>>;
        static_assert(Tweenable<T>, "tweens move float, Vec2, Vec3 and Color values");
        return Tween(std::make_unique<ValueTrack<T, Get, Set>>(std::move(get), std::move(set), end), duration);
    }

    // A tween over any track.
    Tween(std::unique_ptr<Track>, float duration);

    Tween() = default;
    Tween(Tween const&);
    Tween& operator=(Tween const&);
    Tween(Tween&&) noexcept = default;
    Tween& operator=(Tween&&) noexcept = default;
    ~Tween() = default;

    float duration() const { return m_duration; }
    float delay() const { return m_delay; }
    Ease ease() const { return m_ease; }
    TimeMode time_mode() const { return m_time_mode; }
    void const* target_key() const { return m_target_key; }
    // Delay plus duration: the time the tween takes from being started.
    double total_time() const { return static_cast<double>(m_delay) + m_duration; }

    Tween& set_delay(float seconds);
    Tween& set_ease(Ease ease);
    Tween& set_time_mode(TimeMode mode);
    // The tween dies with `alive` and is found by `key`.
    Tween& set_target(engine::Weak<engine::Tracked> alive, void const* key);
    // Both from one object: its lifeline and its address.
    template<typename T>
        requires std::is_base_of_v<engine::Tracked, T>
    Tween& set_target(T& object)
    {
        return set_target(engine::Weak<engine::Tracked>(&object), static_cast<void const*>(&object));
    }
    // A key with no lifeline to watch.
    Tween& set_target_key(void const* key);

    std::function<void()> on_complete;

    bool started() const { return m_started; }
    bool done() const { return m_status != Status::Running; }
    Status status() const { return m_status; }
    // Whether the tween watches a target that has gone.
    bool target_lost() const { return m_watches_target && !m_alive; }

    // Driving. The runner and sequences call these; tests may too.
    // advance() moves the tween's clock on by dt. seek() moves it to `time`
    // since the tween was started, delay included; it never goes back.
    Status advance(float dt);
    Status seek(double time);
    // Jumps to the end state (starting first if it had not), fires on_complete.
    Status complete_now();

private:
    void finish();

    std::unique_ptr<Track> m_track;
    float m_duration { 0 };
    float m_delay { 0 };
    Ease m_ease { Ease::Default };
    TimeMode m_time_mode { TimeMode::Game };
    engine::Weak<engine::Tracked> m_alive;
    bool m_watches_target { false };
    void const* m_target_key { nullptr };
    double m_elapsed { 0 };
    bool m_started { false };
    Status m_status { Status::Running };
};

}
