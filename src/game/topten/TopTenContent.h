#pragma once

#include "services/Result.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace game {

// A top-ten level's content file:
//
//   { "title": "Ballon d'Or 2023", "question": "The top ten of ...",
//     "as_of": "30 October 2023 ...", "source": "France Football, ...",
//     "answers": [ { "nbr": 951, "answer": "lionel messi",
//                    "label": "Lionel Messi", "note": "1st, ..." }, ... ] }
//
// Answers are in the source's order. "nbr" names the answer's entry in
// "WordTENBALL" and "answer" repeats that entry, so that a reviewer reads the
// list without the resource and a stale number is caught. "label" is what
// the row shows under its cover; "note" is for reviewers only.
struct TopTenContent {
    struct Answer {
        int nbr { 0 };
        std::string answer;
        std::string label;
    };
    std::string title;
    std::string question;
    std::string as_of;
    std::string source;
    std::vector<Answer> answers;

    static constexpr size_t max_answers = 10;

    // Reads and checks the content: every field present; 1 to 10 answers;
    // each nbr an entry of `entries` equal to its "answer", written in lower
    // case (an entry with a capital can never be picked) and not named twice
    // (a second equal answer could never be found). Errors name `where` and
    // the field.
    static services::Result<TopTenContent> parse(nlohmann::json const&, std::vector<std::string> const& entries,
        std::string const& where);
};

}
