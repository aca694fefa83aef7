#include "game/wordguess/gamedata.h"

#include "engine/TextResource.h"
#include "ui/Utf8.h"

namespace game {

void gamedata::ReadFile()
{
    _words = words_file.empty() ? engine::TextResource::read_entries("Words")
                                : engine::TextResource::read_entries(words_file, "Words");
}

std::string gamedata::GetWord() const
{
    if (nbr < 0 || static_cast<size_t>(nbr) >= _words.size())
        return {};
    return ui::utf8_lower(_words[static_cast<size_t>(nbr)]);
}

}
