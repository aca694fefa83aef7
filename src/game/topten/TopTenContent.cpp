#include "game/topten/TopTenContent.h"

#include "ui/Utf8.h"

#include <fmt/format.h>

#include <cstdint>
#include <set>

namespace game {

namespace {

services::Result<std::string> text_field(nlohmann::json const& o, char const* key, std::string const& where)
{
    auto it = o.find(key);
    if (it == o.end() || !it->is_string() || it->get<std::string>().empty())
        return services::Error { fmt::format("{}: \"{}\" is missing or not a text", where, key) };
    return it->get<std::string>();
}

}

services::Result<TopTenContent> TopTenContent::parse(nlohmann::json const& json, std::vector<std::string> const& entries,
    std::string const& where)
{
    if (!json.is_object())
        return services::Error { where + ": the level needs a content object with title, question, as_of, source and answers" };
    TopTenContent c;
    for (auto [key, into] : { std::pair { "title", &c.title }, std::pair { "question", &c.question },
             std::pair { "as_of", &c.as_of }, std::pair { "source", &c.source } }) {
        auto v = text_field(json, key, where);
        if (!v)
            return services::Error { v.error() };
        *into = *v;
    }
    auto list = json.find("answers");
    if (list == json.end() || !list->is_array() || list->empty() || list->size() > max_answers)
        return services::Error { fmt::format("{}: \"answers\" must list 1 to {} answers", where, max_answers) };
    std::set<int> seen;
    for (size_t i = 0; i < list->size(); ++i) {
        auto const& a = (*list)[i];
        auto field = fmt::format("answers[{}]", i);
        if (!a.is_object())
            return services::Error { fmt::format("{}: {} is not an object", where, field) };
        auto nbr = a.find("nbr");
        if (nbr == a.end() || !nbr->is_number_integer())
            return services::Error { fmt::format("{}: {}.nbr is missing or not a whole number", where, field) };
        // Checked as written: narrowing first would let 4294967300 through as 4.
        bool const beyond = nbr->is_number_unsigned() ? nbr->get<std::uint64_t>() >= entries.size()
                                                      : nbr->get<long long>() < 0
                || static_cast<unsigned long long>(nbr->get<long long>()) >= entries.size();
        if (beyond)
            return services::Error { fmt::format("{}: {}.nbr {} names no entry of WordTENBALL ({} entries)", where, field,
                nbr->dump(), entries.size()) };
        int n = static_cast<int>(nbr->get<long long>());
        auto answer = text_field(a, "answer", where + ": " + field);
        auto label = text_field(a, "label", where + ": " + field);
        if (!answer || !label)
            return services::Error { !answer ? answer.error() : label.error() };
        auto const& entry = entries[static_cast<size_t>(n)];
        if (entry != *answer)
            return services::Error { fmt::format("{}: {}.nbr {} is \"{}\" in WordTENBALL, not \"{}\"", where, field, n,
                entry, *answer) };
        if (ui::utf8_lower(entry) != entry)
            return services::Error { fmt::format("{}: {}: the entry \"{}\" is not in lower case, so it can never be picked",
                where, field, entry) };
        if (!seen.insert(n).second)
            return services::Error { fmt::format("{}: {}: \"{}\" is named twice; the second could never be found", where,
                field, entry) };
        c.answers.push_back({ n, *answer, *label });
    }
    return c;
}

}
