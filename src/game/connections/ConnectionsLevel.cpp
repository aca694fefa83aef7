#include "game/connections/ConnectionsLevel.h"

#include <fmt/format.h>

#include <set>

namespace game {

namespace {

services::Result<std::string> text_at(nlohmann::json const& object, char const* key, std::string const& where)
{
    auto it = object.find(key);
    if (it == object.end() || !it->is_string() || it->get<std::string>().empty())
        return services::Error { fmt::format("{}: \"{}\" is missing or not a text", where, key) };
    return it->get<std::string>();
}

}

services::Result<ConnectionsLevel> ConnectionsLevel::parse(nlohmann::json const& content, std::string const& where)
{
    if (!content.is_object())
        return services::Error { where + ": the level needs a content object with as_of, source and groups" };
    ConnectionsLevel level;
    for (auto [key, into] : { std::pair { "as_of", &level.as_of }, std::pair { "source", &level.source } }) {
        auto v = text_at(content, key, where);
        if (!v)
            return services::Error { v.error() };
        *into = *v;
    }
    auto groups = content.find("groups");
    if (groups == content.end() || !groups->is_array() || groups->size() != 4)
        return services::Error { where + ": \"groups\" must hold four groups" };

    std::set<std::string> captions;
    for (size_t g = 0; g < 4; ++g) {
        auto const& in = (*groups)[g];
        auto const at = fmt::format("{} group {}", where, g + 1);
        if (!in.is_object())
            return services::Error { at + ": not an object" };
        auto& out = level.groups[g];
        for (auto [key, into] : { std::pair { "title", &out.title }, std::pair { "rule", &out.rule } }) {
            auto v = text_at(in, key, at);
            if (!v)
                return services::Error { v.error() };
            *into = *v;
        }
        auto clue = in.find("clue");
        if (clue == in.end() || !clue->is_array() || clue->size() != 2 || !(*clue)[0].is_string()
            || !(*clue)[1].is_string())
            return services::Error { at + ": \"clue\" must hold two texts" };
        out.clue = { (*clue)[0].get<std::string>(), (*clue)[1].get<std::string>() };
        auto members = in.find("members");
        if (members == in.end() || !members->is_array() || members->size() != 4)
            return services::Error { at + ": \"members\" must hold four members" };
        for (size_t m = 0; m < 4; ++m) {
            auto const mat = fmt::format("{} member {}", at, m + 1);
            auto const& member = (*members)[m];
            if (!member.is_object())
                return services::Error { mat + ": not an object" };
            auto name = text_at(member, "name", mat);
            auto note = text_at(member, "note", mat);
            if (!name)
                return services::Error { name.error() };
            if (!note)
                return services::Error { note.error() };
            if (!captions.insert(*name).second)
                return services::Error { fmt::format("{}: \"{}\" is on two tiles", mat, *name) };
            out.members[m] = { *name, *note };
        }
    }
    return level;
}

}
