#include "game/topten/wordSEARCH.h"

#include "engine/TextResource.h"
#include "services/Log.h"
#include "ui/Utf8.h"

#include <algorithm>

namespace game {

std::vector<std::string> wordSEARCH::lookup_lines(std::vector<std::string> const& entries,
    std::vector<std::string> const& words)
{
    std::vector<std::string> lines;
    for (auto const& word : words) {
        auto lowered = ui::utf8_lower(word);
        auto it = std::find(entries.begin(), entries.end(), lowered);
        if (it != entries.end())
            lines.push_back("The word '" + word + "' ==> " + std::to_string(it - entries.begin()) + " ok");
        else
            lines.push_back("The word '" + word + "' is not found in the file.");
    }
    return lines;
}

void wordSEARCH::SearchWordNumbers(std::vector<std::string> const& words)
{
    auto entries = words_file.empty() ? engine::TextResource::read_entries("Words")
                                      : engine::TextResource::read_entries(words_file, "Words");
    for (auto const& line : lookup_lines(entries, words))
        services::Log::info("wordsearch", "{}", line);
}

}
