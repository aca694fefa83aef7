#include "game/wordguess/gamedata.h"

#include "engine/Engine.h"
#include "services/Files.h"
#include "services/Log.h"
#include "ui/Utf8.h"

#include <stdexcept>

namespace game {

namespace {

bool is_space(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

std::string_view trim(std::string_view s)
{
    while (!s.empty() && is_space(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && is_space(s.back()))
        s.remove_suffix(1);
    return s;
}

}

std::vector<std::string> gamedata::split_entries(std::string_view text)
{
    std::vector<std::string> out;
    while (true) {
        auto nl = text.find('\n');
        out.emplace_back(trim(text.substr(0, nl)));
        if (nl == std::string_view::npos)
            break;
        text.remove_prefix(nl + 1);
    }
    return out;
}

void gamedata::ReadFile()
{
    auto file = words_file;
    if (file.empty()) {
        if (auto* e = engine::Engine::current_or_null())
            file = e->assets() / "text" / "Words.txt";
    }
    auto text = services::read_file(file);
    if (!text) {
        // The engine logs the exception with the component's place; this
        // line says which file was tried.
        services::Log::error("wordguess", "The word list could not be read: {0}", text.error());
        throw std::runtime_error("Words file is not accessible");
    }
    _words = split_entries(*text);
}

std::string gamedata::GetWord() const
{
    if (nbr < 0 || static_cast<size_t>(nbr) >= _words.size())
        return {};
    return ui::utf8_lower(_words[static_cast<size_t>(nbr)]);
}

}
