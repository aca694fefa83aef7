#pragma once

#include "services/Result.h"

#include <cstdint>
#include <set>
#include <string>

namespace engine {
class Engine;
}
namespace ui {
class InputRouter;
}

namespace frontend {

class Frontend;

// A random player for robustness runs: it walks the scene list and, in every
// scene, sends random taps, drags, wheel turns, keys and typed text with
// random waits between them, following scene changes wherever they lead
// (menus, levels, end panels, the lookup). A scene that has had its share of
// steps is left for the next one in the list, so every scene gets visited.
// Quits are ignored and addresses are not opened (a recording platform
// stands in for the machine while it runs).
//
// It stops at the first fault: an error line in the log (except the ad
// network's own failures, which a player's game meets too), or a frame that
// takes longer than the hang bound of real time. A crash or a sanitizer
// report ends the process on its own.
//
//     footquiz --headless --monkey 5000 --seed 7
class Monkey {
public:
    struct Settings {
        long steps { 1000 };
        std::uint64_t seed { 1 };
        double hang_seconds { 5.0 };    // generous: a frame is a few milliseconds
        int steps_per_scene { 0 };     // then the next scene of the list; 0: the run's steps
                                       // shared over the list (30 to 2,000 each)
    };
    struct Report {
        long steps { 0 };
        long frames { 0 };
        long scene_changes { 0 };
        double slowest_frame { 0 }; // seconds of real time
        std::set<std::string> scenes_seen;
    };

    Monkey(engine::Engine&, ui::InputRouter&, Frontend&);

    // The report when the run ended cleanly, else what went wrong and when.
    services::Result<Report> run(Settings const&);

private:
    engine::Engine& m_engine;
    ui::InputRouter& m_input;
    Frontend& m_frontend;
};

}
