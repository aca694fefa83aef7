#pragma once

#include "services/Result.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace services {

// One house ad: a title, a line of text and a link, which names the screen
// of the game that the ad promotes ("menu", "lookup").
struct AdCreative {
    std::string id;
    std::string title;
    std::string text;
    std::string link;
};

// The house ads the desktop network serves, read from JSON:
//   {"ads": [{"id": "lookup", "title": "...", "text": "...", "link": "lookup"}, ...]}
// Every field is checked: ids and links are short lowercase names (letters,
// digits, '-'), titles and texts non-empty printable text of bounded length.
// A catalogue is refused whole when any entry is bad.
struct AdCatalogue {
    std::vector<AdCreative> ads;

    static constexpr std::size_t max_bytes = 64 * 1024;
    static constexpr std::size_t max_ads = 64;
    static constexpr std::size_t max_title = 48;
    static constexpr std::size_t max_text = 120;

    static Result<AdCatalogue> parse(std::string_view json, std::string const& where);
};

}
