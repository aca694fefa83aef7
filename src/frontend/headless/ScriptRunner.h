#pragma once

#include "services/Result.h"

#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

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
// is by the next frame. The steps are the table verbs() (name, arguments,
// handler, one line of help; `footquiz --help-script` prints it). A new step
// is one more row there. PATH is the names from the scene root joined by
// '/'. The first failed step stops the run with "line N: why".
class ScriptRunner {
public:
    ScriptRunner(engine::Engine&, ui::InputRouter&, services::Prefs&, Frontend&);

    services::Result<void> run_file(std::filesystem::path const&);
    services::Result<void> run_text(std::string_view text);

    // Frames run so far by the script.
    int frames_run() const { return m_frames; }

    // The steps, one line each, as --help-script prints them.
    static std::string help();

private:
    using Args = std::vector<std::string>;
    struct ScriptVerb {
        std::string_view name;      // one word, or two ("expect shown")
        std::string_view arguments; // shape, for help and errors
        int argument_count;
        std::string_view help;
        services::Result<void> (*run)(ScriptRunner&, Args const&);
    };
    static std::span<ScriptVerb const> verbs();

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
