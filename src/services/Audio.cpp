#include "services/Audio.h"

#include <mutex>

namespace services {

namespace {

struct AudioState {
    std::mutex mutex;
    bool paused { false };
    std::function<void(bool)> on_paused_changed;
};

AudioState& state()
{
    static AudioState s;
    return s;
}

}

void Audio::set_paused(bool paused)
{
    auto& s = state();
    std::function<void(bool)> notify;
    {
        std::lock_guard lock(s.mutex);
        if (s.paused == paused)
            return;
        s.paused = paused;
        notify = s.on_paused_changed;
    }
    // Outside the lock, so the callback may read paused() itself.
    if (notify)
        notify(paused);
}

bool Audio::paused()
{
    auto& s = state();
    std::lock_guard lock(s.mutex);
    return s.paused;
}

void Audio::set_on_paused_changed(std::function<void(bool paused)> callback)
{
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.on_paused_changed = std::move(callback);
}

}
