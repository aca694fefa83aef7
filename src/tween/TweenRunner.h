#pragma once

#include "engine/Owner.h"
#include "tween/Sequence.h"
#include "tween/Tween.h"

#include <cstdint>
#include <functional>
#include <variant>
#include <vector>

namespace tween {

// Names one tween or sequence handed to a runner. Stays valid (and simply
// stops matching anything) once that one is gone.
struct Handle {
    uint64_t id { 0 };
    explicit operator bool() const { return id != 0; }
    friend bool operator==(Handle, Handle) = default;
};

// Owns the running tweens and sequences and moves them every frame.
//
// Each frame they move in the order they were added, each by the clock of
// its time mode, so when two tweens drive one value the later-added one wins
// that frame, and the last to finish decides the end value. Finished and
// dropped ones are removed.
//
// Anything may be added, killed or completed from inside a callback during
// update(): an addition starts moving from the next update.
//
// Everything added has an owner (see engine::Owner), usually the component
// that adds it: `runner().add(*this, tween)`. Whenever the runner is about to
// move or complete something whose owner has ended or is not running (its
// object hidden), it drops it instead: values stay where they are and no
// callback fires, so a callback capturing `this` never outlives its scene.
class TweenRunner {
public:
    TweenRunner() = default;
    TweenRunner(TweenRunner const&) = delete;
    TweenRunner& operator=(TweenRunner const&) = delete;

    Handle add(engine::Owner, Tween);
    Handle add(engine::Owner, Sequence);
    // Calls `callback` after `seconds` of the given clock, unless the owner
    // has ended or been hidden by then.
    Handle delayed_call(engine::Owner, float seconds, std::function<void()> callback,
        TimeMode = TimeMode::Game);

    // game_dt is the frame's scaled (and pausable) time step, real_dt the
    // unscaled one.
    void update(float game_dt, float real_dt);

    // Removes every tween of the key, also from inside sequences, and every
    // sequence with that key, leaving the values where they are.
    void kill(void const* target_key);
    // Jumps every tween of the key, and every sequence holding one, to its end
    // state, firing their completion, and removes them.
    void complete(void const* target_key);
    void kill(Handle);
    void complete(Handle);
    bool running(Handle) const;

    size_t size() const;
    // Removes everything without touching values or firing anything.
    void clear();

    // With motion reduced (a player's setting), every tween added from then
    // on jumps to its end state in its first update, completion included.
    // Delayed calls and sequences keep their timing: they carry the game's
    // rules, not decoration.
    void set_motion_reduced(bool r) { m_motion_reduced = r; }
    bool motion_reduced() const { return m_motion_reduced; }

private:
    struct Entry {
        engine::Owner owner;
        uint64_t id { 0 };
        std::variant<Tween, Sequence> item;
        bool dead { false };
        bool complete_requested { false };
    };

    Handle push(engine::Owner, std::variant<Tween, Sequence>);
    template<typename Match>
    void complete_where(Match);
    void finish_operation();

    std::vector<Entry> m_entries;
    std::vector<Entry> m_pending; // added while busy
    uint64_t m_next_id { 1 };
    int m_busy { 0 };             // nesting of update/complete calls
    bool m_motion_reduced { false };
    Entry* m_moving { nullptr };  // the entry update() is moving right now
};

// The game's runner, updated once per frame by the engine's frame loop.
TweenRunner& runner();

}
