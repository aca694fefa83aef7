#pragma once

#include "engine/Step.h"
#include "engine/Time.h"

#include <memory>
#include <vector>

namespace engine {

class Component;

// Runs the delayed steps of all components. Records are resumed once a frame
// in the order they were started; a step started during the resume pass
// first waits until the next one.
class StepScheduler {
public:
    StepScheduler() = default;
    ~StepScheduler();
    StepScheduler(StepScheduler const&) = delete;
    StepScheduler& operator=(StepScheduler const&) = delete;

    void start(Component& owner, Step);
    void stop_all(Component& owner);
    void resume_due(Time const&);
    size_t size() const { return m_records.size(); }
    void clear();

    // The record being resumed right now (awaiters register their wake here).
    Time const* time() const { return m_time; }

private:
    void finish(StepRecord&);
    void compact();

    std::vector<std::unique_ptr<StepRecord>> m_records;
    Time const* m_time { nullptr };
};

}
