#include "game/wordguess/ClueCards.h"

#include "engine/Engine.h"
#include "game/wordguess/gamedata.h"
#include "ui/Label.h"

#include <fmt/format.h>

namespace game {

namespace {

char upper(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

}

std::array<std::string, 4> ClueCards::clues_for(std::string_view word)
{
    if (word.empty())
        return {};
    size_t const middle = word.size() / 2;
    int vowels = 0;
    for (char c : word)
        vowels += std::string_view("aeiou").find(c) != std::string_view::npos;
    return {
        fmt::format("Starts with {}", upper(word.front())),
        fmt::format("Letter {} is {}", middle + 1, upper(word[middle])),
        fmt::format("Ends with {}", upper(word.back())),
        vowels == 1 ? std::string("1 vowel") : fmt::format("{} vowels", vowels),
    };
}

void ClueCards::on_start()
{
    auto* data = engine::Engine::current().find_first<gamedata>();
    auto clues = clues_for(data ? data->GetWord() : std::string());
    for (size_t i = 0; i < texts.size(); ++i) {
        if (auto* label = texts[i].get())
            label->set_text(clues[i]);
    }
}

}
