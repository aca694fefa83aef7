#pragma once

#include "services/Prefs.h"

namespace services {

// When the preferences are written. At the end of a frame in which they
// changed, save() writes them. A save that fails keeps the values in memory
// and is logged once for the whole failure episode ("Preferences could not
// be saved: ..."); the next try waits for the next change, not the next
// frame; the first save that works again is logged once ("Preferences are
// saved again").
//
//     engine.add_end_of_frame_hook([&saver] { saver.save_if_changed(); });
class PrefsSaver {
public:
    explicit PrefsSaver(Prefs& prefs) : m_prefs(prefs) { }

    // Saves when something changed since the last try.
    void save_if_changed();
    // A last try, whatever the last one gave (shutdown); logs like any try.
    void save_now();
    bool failing() const { return m_failing; }

private:
    void attempt();

    Prefs& m_prefs;
    unsigned long long m_tried_at { 0 }; // Prefs::changes() at the last try
    bool m_failing { false };
};

}
