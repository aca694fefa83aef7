#pragma once

#include "services/Result.h"

#include <nlohmann/json.hpp>

#include <array>
#include <string>

namespace game {

// The content of one connections level, as its file under
// assets/levels/connections/ writes it:
//
//   {"as_of": "2024-06-30", "source": "...",
//    "groups": [{"title": "shown on the panel", "rule": "what makes a member",
//                "clue": ["first half", "second half"],
//                "members": [{"name": "tile caption", "note": "why it belongs"}, x4]}, x4]}
//
// "as_of", "source", the rules and the notes are for reviewers; the game
// shows titles, captions and clues.
struct ConnectionsLevel {
    struct Member {
        std::string name;
        std::string note;
    };
    struct Group {
        std::string title;
        std::string rule;
        std::array<std::string, 2> clue;
        std::array<Member, 4> members;
    };

    std::string as_of;
    std::string source;
    std::array<Group, 4> groups;

    // Checks the shape: four groups of four members, sixteen distinct
    // non-empty captions, a title, a rule, a two-part clue and a note each.
    static services::Result<ConnectionsLevel> parse(nlohmann::json const&, std::string const& where);
};

}
