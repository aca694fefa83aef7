#pragma once

#include "game/quiz/Question.h"
#include "services/Result.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace game {

// The content of one quiz level, as its file holds it:
//   {"answers": ["caption", ...],                       9 to 16 buttons
//    "questions": [{"question": "text",
//                   "correct": [index, ...],            0 to answers - 1
//                   "notes": ["why answer 1 fits", ...]}, ...]}
// plus "title", "as_of" and "sources" for the reader. A notes entry goes
// with the correct index at the same position.
struct QuizContent {
    static constexpr size_t min_answers = 9;
    static constexpr size_t max_answers = 16;

    std::vector<std::string> answers;
    std::vector<Question> questions;
    std::vector<std::vector<std::string>> notes; // per question

    // A level the quiz could not play (no questions, a correct index outside
    // the grid, a missing field) is refused; the error names `where` (the
    // file) and the field.
    static services::Result<QuizContent> parse(nlohmann::json const&, std::string const& where);
};

}
