#include "services/PrefsSaver.h"

#include "services/Log.h"

namespace services {

void PrefsSaver::save_if_changed()
{
    if (!m_prefs.dirty())
        return;
    // After a failure the same values would fail the same way: wait for a
    // change rather than hammering the disk (and the log) every frame.
    if (m_failing && m_prefs.changes() == m_tried_at)
        return;
    attempt();
}

void PrefsSaver::save_now()
{
    if (m_prefs.dirty())
        attempt();
}

void PrefsSaver::attempt()
{
    m_tried_at = m_prefs.changes();
    auto saved = m_prefs.save();
    if (!saved) {
        if (!m_failing)
            Log::error("prefs", "Preferences could not be saved: {0}", saved.error());
        m_failing = true;
        return;
    }
    if (m_failing)
        Log::info("prefs", "Preferences are saved again");
    m_failing = false;
}

}
