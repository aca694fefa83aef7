#include "game/quiz/QuizContent.h"

#include <fmt/format.h>

namespace game {

services::Result<QuizContent> QuizContent::parse(nlohmann::json const& content, std::string const& where)
{
    auto fail = [&](std::string what) { return services::Error { fmt::format("{}: {}", where, what) }; };
    if (!content.is_object())
        return fail("the level needs a content object with \"answers\" and \"questions\"");

    QuizContent out;
    auto answers = content.find("answers");
    if (answers == content.end() || !answers->is_array())
        return fail("\"answers\" is missing or not a list");
    if (answers->size() < min_answers || answers->size() > max_answers)
        return fail(fmt::format("\"answers\" has {} entries, expected {} to {}", answers->size(), min_answers, max_answers));
    for (size_t i = 0; i < answers->size(); ++i) {
        auto const& a = (*answers)[i];
        if (!a.is_string() || a.get<std::string>().empty())
            return fail(fmt::format("answers[{}] is not a caption", i));
        out.answers.push_back(a.get<std::string>());
    }

    auto questions = content.find("questions");
    if (questions == content.end() || !questions->is_array())
        return fail("\"questions\" is missing or not a list");
    if (questions->empty())
        return fail("\"questions\" is empty: the level has nothing to ask");
    int const grid = static_cast<int>(out.answers.size());
    for (size_t q = 0; q < questions->size(); ++q) {
        auto const& entry = (*questions)[q];
        auto field = [&](char const* name) { return fmt::format("questions[{}].{}", q, name); };
        if (!entry.is_object())
            return fail(fmt::format("questions[{}] is not an object", q));
        Question question;
        auto text = entry.find("question");
        if (text == entry.end() || !text->is_string() || text->get<std::string>().empty())
            return fail(field("question") + " is missing or empty");
        question.question = text->get<std::string>();
        auto correct = entry.find("correct");
        if (correct == entry.end() || !correct->is_array() || correct->empty())
            return fail(field("correct") + " is missing or empty");
        for (size_t k = 0; k < correct->size(); ++k) {
            auto const& index = (*correct)[k];
            if (!index.is_number_integer())
                return fail(fmt::format("{}[{}] is not a whole number", field("correct"), k));
            auto value = index.get<long long>();
            if (value < 0 || value >= grid)
                return fail(fmt::format("{}[{}] is {}, outside the grid of {} answers (0 to {})", field("correct"), k,
                    value, grid, grid - 1));
            question.correctAnswerIndexes.push_back(static_cast<int32_t>(value));
        }
        std::vector<std::string> notes;
        if (auto n = entry.find("notes"); n != entry.end() && n->is_array()) {
            for (auto const& note : *n)
                notes.push_back(note.is_string() ? note.get<std::string>() : std::string());
        }
        out.questions.push_back(std::move(question));
        out.notes.push_back(std::move(notes));
    }
    return out;
}

}
