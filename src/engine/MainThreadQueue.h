#pragma once

#include "engine/Owner.h"

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>

namespace engine {

// Hands work from any thread to the main thread. Workers (ad service,
// localisation loading, web requests) post closures; the engine runs them at
// one point of the frame (step 2 of Engine::run_frame), before starts and
// ticks, so that what they change is seen by the same frame's components.
//
// Every closure names its owner (see Owner). The owner is checked on the main
// thread right before the closure would run: a closure whose owner is gone is
// dropped without running (destroyed on the main thread).
//
//     auto owner = engine::Owner(*this);                 // on the main thread
//     auto queue = engine::Engine::current().main_thread();
//     std::thread([queue, owner, this] {
//         auto answer = slow_work();
//         queue.post(owner, [this, answer] { show(answer); });
//     }).detach();
//
// Work due at a time. post_at(due, ...) holds a closure until the engine's
// real clock (Time::real) reaches `due`: it runs in the first frame whose
// clock is at or after `due`. A worker that knows when its answer is due but
// has not computed it yet takes a Ticket first, on the main thread:
//
//     auto ticket = queue.reserve(owner, engine.time().real + 2.0);
//     std::thread([ticket = std::move(ticket)]() mutable {
//         ticket.fulfil([] { ... });                     // any thread
//     }).detach();
//
// While a ticket is open it counts in pending_due(). With
// set_wait_for_due(true) (headless runs), the frame's drain blocks until every
// ticket due by the current clock has been fulfilled or dropped, so a slow
// worker cannot make a scripted run depend on machine speed. A ticket
// destroyed unfulfilled is dropped. A waiting drain that sees no progress for
// 30 seconds of wall time logs an error and goes on without the late work.
//
// Order: each drain runs, among the closures that are due, those with the
// earlier due time first (plain posts count as due at once), then in the
// order they were posted or reserved. A closure posted while the drain runs
// waits for the next frame.
//
// The queue is a handle: copies post to the same queue and may outlive the
// engine (posts then go nowhere). All members but drain() are thread-safe.
class MainThreadQueue {
public:
    class Ticket {
    public:
        Ticket() = default;
        Ticket(Ticket&&) noexcept = default;
        Ticket& operator=(Ticket&&) noexcept;
        Ticket(Ticket const&) = delete;
        Ticket& operator=(Ticket const&) = delete;
        ~Ticket();

        // Hands over the work; it runs at the due time (or at once if that has
        // passed). A ticket is fulfilled once; later calls do nothing.
        void fulfil(std::function<void()>);
        // Gives up: the work will not come.
        void drop();
        bool open() const { return m_state != nullptr; }

    private:
        friend class MainThreadQueue;
        struct State;
        Ticket(std::shared_ptr<State> queue, unsigned long long id);
        std::shared_ptr<State> m_state;
        unsigned long long m_id { 0 };
    };

    MainThreadQueue();

    void post(Owner, std::function<void()>);
    void post_at(double due_real, Owner, std::function<void()>);
    [[nodiscard]] Ticket reserve(Owner, double due_real);

    // Tickets not yet fulfilled or dropped.
    size_t pending_due() const;
    // Closures waiting to run.
    size_t queued() const;

    void set_wait_for_due(bool);
    bool waits_for_due() const;

    // Main thread (the engine's frame). Runs what is due by `now_real`.
    void drain(double now_real);
    // Drops everything queued; later posts go nowhere (engine shutdown).
    void close();

private:
    std::shared_ptr<Ticket::State> m_state;
};

}
