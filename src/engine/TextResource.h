#pragma once

#include "services/Result.h"

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Text files that come with the game, loaded by name: the resource "Words"
// is <assets>/text/Words.txt, "WordTENBALL" is <assets>/text/WordTENBALL.txt.
// Every list resource shares one line rule (split_entries):
//
//   - a UTF-8 byte order mark at the very start is dropped;
//   - lines are split at LF alone (a lone CR splits nothing);
//   - each line is trimmed of leading and trailing Unicode white space
//     (every White_Space code point: ASCII space, tab, CR, VT, FF, NEL,
//     U+00A0, U+1680, U+2000..U+200A, U+2028, U+2029, U+202F, U+205F, U+3000),
//     so the CR of CR LF files goes too;
//   - empty lines are empty entries and keep their number: entry k is line
//     k + 1 of the file; a final LF adds one last empty entry;
//   - entries keep their case;
//   - a line that is not valid UTF-8 is logged with its line number and kept
//     as written (it can never match typed text, but it keeps its place).
//
//     auto words = engine::TextResource::read_entries("Words");   // on_create
class TextResource {
public:
    // The fixed error a list component reports when its resource is missing
    // or unreadable; its message is "Words file is not accessible" for every
    // resource.
    class Missing : public std::runtime_error {
    public:
        Missing();
    };

    static std::filesystem::path path_of(std::filesystem::path const& assets, std::string_view name);
    // The line rule on its own; `name` only labels the log lines.
    static std::vector<std::string> split_entries(std::string_view text, std::string_view name = "text");
    // The entries of a resource file, or why it could not be read.
    static services::Result<std::vector<std::string>> load(std::filesystem::path const& file, std::string_view name);
    // The entries of the named resource in the running engine's assets. When
    // it cannot be read, logs which file failed and throws Missing.
    static std::vector<std::string> read_entries(std::string_view name);
    // The same for an explicit file (tests and tools).
    static std::vector<std::string> read_entries(std::filesystem::path const& file, std::string_view name);
};

}
