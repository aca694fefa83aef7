#pragma once

#include "services/Result.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {
class Engine;
}
namespace services {
class Prefs;
}
namespace ui {
class InputRouter;
}

namespace frontend {

class Frontend;

// Plays a script against a running game, one step per line ('#' starts a
// comment). Every input step is followed by one frame, as a player's input
// is by the next frame. Steps:
//   load NAME|INDEX, tap PATH, tap-text "TEXT", type "TEXT", key NAME,
//   wait SECONDS, frames N, wait-for scene NAME (frames until that scene is
//   current, at most 20 s of real time), expect shown|hidden PATH, expect text PATH "TEXT",
//   expect text-shown "TEXT", expect interactable|not-interactable PATH,
//   expect scene NAME|INDEX, expect pref KEY VALUE|absent, expect log "TEXT",
//   expect log-count "TEXT" N (lines that contain TEXT),
//   dump, shot FILE, ads SETTINGS (the ad network's behaviour from here on,
//   see services::AdSettings), network up|down (what reachability answers)
// PATH is the names from the scene root joined by '/'. The first failed step
// stops the run with "line N: why".
class ScriptRunner {
public:
    ScriptRunner(engine::Engine&, ui::InputRouter&, services::Prefs&, Frontend&);

    services::Result<void> run_file(std::filesystem::path const&);
    services::Result<void> run_text(std::string_view text);

    // Frames run so far by the script.
    int frames_run() const { return m_frames; }

private:
    services::Result<void> step(std::string_view line);
    void frames(int n);

    engine::Engine& m_engine;
    ui::InputRouter& m_input;
    services::Prefs& m_prefs;
    Frontend& m_frontend;
    std::filesystem::path m_base; // relative shot paths are taken from here
    int m_frames { 0 };
};

// The shown tree, one line per object: path, label text, shown and
// interactable flags.
std::string dump_tree(engine::Engine&);

}
