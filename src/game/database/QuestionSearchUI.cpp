#include "game/database/QuestionSearchUI.h"

#include "game/database/DatabaseManager.h"
#include "ui/InputField.h"
#include "ui/Label.h"

#include <fmt/format.h>

#include <limits>

namespace game {

namespace {

bool is_space(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

}

std::optional<int> QuestionSearchUI::parse_player_id(std::string_view text)
{
    while (!text.empty() && is_space(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && is_space(text.back()))
        text.remove_suffix(1);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty())
        return std::nullopt;
    // Accumulated as a magnitude in 64 bits and stopped as soon as it leaves
    // the 32-bit range, so long inputs cannot overflow.
    long long magnitude = 0;
    long long const limit = negative ? -static_cast<long long>(std::numeric_limits<int>::min()) : std::numeric_limits<int>::max();
    for (char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        magnitude = magnitude * 10 + (c - '0');
        if (magnitude > limit)
            return std::nullopt;
    }
    return static_cast<int>(negative ? -magnitude : magnitude);
}

std::string QuestionSearchUI::describe(dataQ2 const& p)
{
    return fmt::format("ID: {0}\nName: {1}\nTeam: {2}\nNation: {3}\nPosition: {4}\nLeague: {5}\nAge: {6}\nPreferred Foot: {7}",
        p.ID, p.Name, p.Team, p.Nation, p.Position, p.League, p.Age, p.PreferredFoot);
}

void QuestionSearchUI::SearchPlayer()
{
    auto* label = resultText.get();
    auto show = [label](std::string_view text) {
        if (label)
            label->set_text(std::string(text));
    };
    auto const* field = inputField.get();
    auto id = parse_player_id(field ? std::string_view(field->text()) : std::string_view());
    if (!id) {
        show(invalid_message);
        return;
    }
    auto* manager = DatabaseManager::Instance();
    std::optional<dataQ2> player = manager ? manager->GetPlayerById(*id) : std::nullopt;
    show(player ? describe(*player) : std::string(not_found_message));
}

}
