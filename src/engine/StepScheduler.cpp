#include "engine/StepScheduler.h"

#include "engine/Component.h"

#include <algorithm>

namespace engine {

namespace {
// Clock sums of many 1/60 s frames carry rounding; a wait is due when the
// clock is this close to its end.
constexpr double time_epsilon = 1e-6;
}

StepScheduler::~StepScheduler()
{
    clear();
}

void StepScheduler::clear()
{
    for (auto& record : m_records) {
        if (record->root)
            finish(*record);
    }
    m_records.clear();
}

void StepScheduler::start(Component& owner, Step step)
{
    auto handle = step.release();
    if (!handle)
        return;
    auto record = std::make_unique<StepRecord>();
    StepRecord* r = record.get();
    r->owner = &owner;
    r->root = handle;
    r->resume_point = handle;
    handle.promise().record = r;
    owner.m_steps.push_back(r);
    m_records.push_back(std::move(record));

    // A step runs at once up to its first wait.
    r->running = true;
    r->resume_point.resume();
    r->running = false;
    if (r->finished || r->cancelled)
        finish(*r);
}

void StepScheduler::stop_all(Component& owner)
{
    auto steps = std::move(owner.m_steps);
    owner.m_steps.clear();
    for (auto* r : steps) {
        r->owner = nullptr;
        if (r->running)
            r->cancelled = true; // destroyed once it suspends
        else
            finish(*r);
    }
}

void StepScheduler::finish(StepRecord& r)
{
    if (r.owner) {
        auto& list = r.owner->m_steps;
        list.erase(std::remove(list.begin(), list.end(), &r), list.end());
        r.owner = nullptr;
    }
    if (r.root) {
        auto root = r.root;
        r.root = {};
        r.resume_point = {};
        root.destroy();
    }
    r.finished = true;
}

void StepScheduler::resume_due(Time const& time)
{
    m_time = &time;
    size_t count = m_records.size();
    for (size_t i = 0; i < count; ++i) {
        StepRecord* r = m_records[i].get();
        if (!r->root || r->finished || r->cancelled)
            continue;
        if (time.frame <= r->frame_registered)
            continue;
        bool due = false;
        switch (r->wake) {
        case WakeKind::NextFrame:
            due = true;
            break;
        case WakeKind::GameTime:
            due = time.game + time_epsilon >= r->until;
            break;
        case WakeKind::RealTime:
            due = time.real + time_epsilon >= r->until;
            break;
        case WakeKind::Condition:
            due = !r->condition || r->condition();
            break;
        }
        if (!due || r->cancelled || !r->root)
            continue;
        r->running = true;
        r->resume_point.resume();
        r->running = false;
        if (r->finished || r->cancelled)
            finish(*r);
    }
    compact();
}

void StepScheduler::compact()
{
    std::erase_if(m_records, [](auto const& r) { return !r->root && !r->running; });
}

}
