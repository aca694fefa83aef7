#include "engine/MainThreadQueue.h"

#include "services/Log.h"

#include <algorithm>
#include <condition_variable>
#include <limits>
#include <map>
#include <mutex>
#include <vector>

namespace engine {

namespace {
// Clock sums of many frames carry rounding: work is due when the clock is
// this close to its time.
constexpr double time_epsilon = 1e-6;
constexpr double due_now = -std::numeric_limits<double>::infinity();
constexpr auto late_worker_limit = std::chrono::seconds(30);
}

struct MainThreadQueue::Ticket::State {
    struct Item {
        double due { 0 };
        unsigned long long seq { 0 };
        Owner owner;
        std::function<void()> work;
    };
    struct Open {
        double due { 0 };
        Owner owner;
        bool given_up { false }; // a drain stopped waiting for it
    };

    mutable std::mutex mutex;
    std::condition_variable changed;
    std::vector<Item> items;
    std::map<unsigned long long, Open> open;
    unsigned long long next_seq { 1 };
    bool wait_for_due { false };
    bool closed { false };

    void push(double due, Owner owner, std::function<void()> work)
    {
        std::lock_guard lock(mutex);
        if (closed)
            return;
        items.push_back(Item { due, next_seq++, std::move(owner), std::move(work) });
    }

    bool late_ticket(double now) const
    {
        return std::any_of(open.begin(), open.end(),
            [now](auto const& entry) { return !entry.second.given_up && entry.second.due <= now + time_epsilon; });
    }
};

MainThreadQueue::Ticket::Ticket(std::shared_ptr<State> state, unsigned long long id)
    : m_state(std::move(state))
    , m_id(id)
{
}

MainThreadQueue::Ticket& MainThreadQueue::Ticket::operator=(Ticket&& other) noexcept
{
    if (this != &other) {
        drop();
        m_state = std::move(other.m_state);
        m_id = other.m_id;
    }
    return *this;
}

MainThreadQueue::Ticket::~Ticket()
{
    drop();
}

void MainThreadQueue::Ticket::fulfil(std::function<void()> work)
{
    if (!m_state)
        return;
    auto state = std::move(m_state);
    {
        std::lock_guard lock(state->mutex);
        auto it = state->open.find(m_id);
        if (it != state->open.end()) {
            if (!state->closed)
                state->items.push_back(State::Item { it->second.due, m_id, std::move(it->second.owner), std::move(work) });
            state->open.erase(it);
        }
    }
    state->changed.notify_all();
}

void MainThreadQueue::Ticket::drop()
{
    if (!m_state)
        return;
    auto state = std::move(m_state);
    {
        std::lock_guard lock(state->mutex);
        state->open.erase(m_id);
    }
    state->changed.notify_all();
}

MainThreadQueue::MainThreadQueue()
    : m_state(std::make_shared<Ticket::State>())
{
}

void MainThreadQueue::post(Owner owner, std::function<void()> work)
{
    m_state->push(due_now, std::move(owner), std::move(work));
}

void MainThreadQueue::post_at(double due_real, Owner owner, std::function<void()> work)
{
    m_state->push(due_real, std::move(owner), std::move(work));
}

MainThreadQueue::Ticket MainThreadQueue::reserve(Owner owner, double due_real)
{
    std::lock_guard lock(m_state->mutex);
    if (m_state->closed)
        return {};
    auto id = m_state->next_seq++;
    m_state->open.emplace(id, Ticket::State::Open { due_real, std::move(owner) });
    return Ticket(m_state, id);
}

size_t MainThreadQueue::pending_due() const
{
    std::lock_guard lock(m_state->mutex);
    return m_state->open.size();
}

size_t MainThreadQueue::queued() const
{
    std::lock_guard lock(m_state->mutex);
    return m_state->items.size();
}

void MainThreadQueue::set_wait_for_due(bool wait)
{
    std::lock_guard lock(m_state->mutex);
    m_state->wait_for_due = wait;
}

bool MainThreadQueue::waits_for_due() const
{
    std::lock_guard lock(m_state->mutex);
    return m_state->wait_for_due;
}

void MainThreadQueue::drain(double now_real)
{
    auto& state = *m_state;
    std::vector<Ticket::State::Item> due;
    bool gave_up = false;
    {
        std::unique_lock lock(state.mutex);
        if (state.wait_for_due) {
            while (state.late_ticket(now_real)) {
                // Any change (a ticket fulfilled or dropped) restarts the
                // limit: only a worker that stalls outright is given up on.
                auto open_before = state.open.size();
                if (!state.changed.wait_for(lock, late_worker_limit, [&] { return state.open.size() != open_before; })) {
                    gave_up = true;
                    for (auto& [id, open] : state.open) {
                        if (open.due <= now_real + time_epsilon)
                            open.given_up = true;
                    }
                }
            }
        }
        auto split = std::stable_partition(state.items.begin(), state.items.end(),
            [now_real](auto const& item) { return item.due > now_real + time_epsilon; });
        std::move(split, state.items.end(), std::back_inserter(due));
        state.items.erase(split, state.items.end());
    }
    if (gave_up)
        services::Log::error("engine", "Work due on the main thread is late; the frame goes on without it");
    std::sort(due.begin(), due.end(), [](auto const& a, auto const& b) {
        return a.due != b.due ? a.due < b.due : a.seq < b.seq;
    });
    for (auto& item : due) {
        if (item.owner.gone())
            continue;
        try {
            item.work();
        } catch (std::exception const& e) {
            services::Log::error("engine", "Posted work failed: {0}", e.what());
        }
    }
}

void MainThreadQueue::close()
{
    std::vector<Ticket::State::Item> dropped;
    {
        std::lock_guard lock(m_state->mutex);
        m_state->closed = true;
        dropped.swap(m_state->items);
        m_state->open.clear();
    }
    m_state->changed.notify_all();
}

}
