// Authoring tool: grows the "Words" text resource into the names list of the
// lineup levels.
//
//   footquiz_add_player_names [--check] [--count N] PLAYERS.csv EXTRA.txt WORDS.txt
//
// PLAYERS.csv is the players table (columns player_id, name, ...,
// highest_value_eur); EXTRA.txt holds names added by hand, one per line, '#'
// starting a comment; WORDS.txt is the resource, changed in place.
//
// The tool only ever appends: every existing line keeps its number, because
// the word-guess levels name their words by entry number. What it appends:
//   1. the N best-known players of the table (highest_value_eur, highest
//      first; ties by player_id), one entry per distinct name;
//   2. then every hand-added name, in file order.
// A name is written in lower case with its accents, and is skipped when the
// resource already holds it, so a second run appends nothing. With --check
// nothing is written: the run fails when it would append anything, which
// keeps the shipped resource equal to what the tool makes.

#include "engine/TextResource.h"
#include "services/Files.h"
#include "ui/Utf8.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

int fail(std::string const& message)
{
    std::fprintf(stderr, "footquiz_add_player_names: %s\n", message.c_str());
    return 1;
}

// One CSV record; quoted fields may hold commas and doubled quotes.
std::vector<std::string> split_csv_line(std::string_view line)
{
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        char c = line[i];
        if (quoted) {
            if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
                fields.back() += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                fields.back() += c;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            fields.emplace_back();
        } else if (c != '\r') {
            fields.back() += c;
        }
    }
    return fields;
}

// The name as an entry: invisible direction marks dropped, runs of spaces
// made one, trimmed, lower-cased as the game lower-cases.
std::string normalise(std::string_view raw)
{
    std::string cleaned;
    for (size_t i = 0; i < raw.size(); ++i) {
        // U+200E and U+200F (E2 80 8E / E2 80 8F).
        if (raw.compare(i, 3, "\xE2\x80\x8E") == 0 || raw.compare(i, 3, "\xE2\x80\x8F") == 0) {
            i += 2;
            continue;
        }
        char c = raw[i] == '\t' ? ' ' : raw[i];
        if (c == ' ' && (cleaned.empty() || cleaned.back() == ' '))
            continue;
        cleaned += c;
    }
    while (!cleaned.empty() && cleaned.back() == ' ')
        cleaned.pop_back();
    return ui::utf8_lower(cleaned);
}

struct Player {
    long long id { 0 };
    long long value { 0 };
    std::string name;
};

long long to_number(std::string const& s)
{
    long long v = 0;
    std::from_chars(s.data(), s.data() + s.size(), v);
    return v;
}

services::Result<std::vector<Player>> read_players(std::string const& text)
{
    auto lines = engine::TextResource::split_entries(text);
    if (lines.empty())
        return services::Error { "the players table is empty" };
    auto header = split_csv_line(lines[0]);
    auto column = [&](std::string_view name) -> int {
        auto it = std::find(header.begin(), header.end(), name);
        return it == header.end() ? -1 : static_cast<int>(it - header.begin());
    };
    int const id_col = column("player_id"), name_col = column("name"), value_col = column("highest_value_eur");
    if (id_col < 0 || name_col < 0 || value_col < 0)
        return services::Error { "the players table needs the columns player_id, name and highest_value_eur" };
    int const needed = std::max({ id_col, name_col, value_col });

    std::vector<Player> players;
    for (size_t i = 1; i < lines.size(); ++i) {
        if (lines[i].empty())
            continue;
        auto f = split_csv_line(lines[i]);
        if (static_cast<int>(f.size()) <= needed)
            return services::Error { "line " + std::to_string(i + 1) + " of the players table has too few columns" };
        players.push_back({ to_number(f[static_cast<size_t>(id_col)]), to_number(f[static_cast<size_t>(value_col)]),
            f[static_cast<size_t>(name_col)] });
    }
    std::stable_sort(players.begin(), players.end(), [](Player const& a, Player const& b) {
        return a.value != b.value ? a.value > b.value : a.id < b.id;
    });
    return players;
}

std::vector<std::string> read_extra(std::string const& text)
{
    std::vector<std::string> names;
    for (auto const& line : engine::TextResource::split_entries(text)) {
        auto name = normalise(line.substr(0, line.find('#')));
        if (!name.empty())
            names.push_back(name);
    }
    return names;
}

}

int main(int argc, char** argv)
{
    bool check = false;
    size_t count = 5000;
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        if (a == "--check") {
            check = true;
        } else if (a == "--count" && i + 1 < argc) {
            count = static_cast<size_t>(to_number(argv[++i]));
        } else {
            files.emplace_back(a);
        }
    }
    if (files.size() != 3)
        return fail("usage: footquiz_add_player_names [--check] [--count N] PLAYERS.csv EXTRA.txt WORDS.txt");

    auto players_text = services::read_file(files[0]);
    if (!players_text)
        return fail(files[0] + ": " + players_text.error());
    auto extra_text = services::read_file(files[1]);
    if (!extra_text)
        return fail(files[1] + ": " + extra_text.error());
    auto words_text = services::read_file(files[2]);
    if (!words_text)
        return fail(files[2] + ": " + words_text.error());
    auto players = read_players(*players_text);
    if (!players)
        return fail(files[0] + ": " + players.error());

    auto entries = engine::TextResource::split_entries(*words_text);
    std::set<std::string> present(entries.begin(), entries.end());

    std::vector<std::string> added;
    auto add = [&](std::string name) {
        if (!name.empty() && present.insert(name).second)
            added.push_back(std::move(name));
    };
    // Distinct names of the table, best known first, until `count` of them
    // have been considered (names the resource already holds count too).
    std::set<std::string> seen;
    for (auto const& p : *players) {
        if (seen.size() >= count)
            break;
        auto name = normalise(p.name);
        if (name.empty() || !seen.insert(name).second)
            continue;
        add(std::move(name));
    }
    for (auto& name : read_extra(*extra_text))
        add(std::move(name));

    if (check) {
        if (!added.empty())
            return fail(files[2] + " lacks " + std::to_string(added.size()) + " names, the first \"" + added.front()
                + "\": run the tool without --check");
        std::printf("%s holds every name (%zu entries)\n", files[2].c_str(), entries.size());
        return 0;
    }
    if (added.empty()) {
        std::printf("%s already holds every name (%zu entries)\n", files[2].c_str(), entries.size());
        return 0;
    }

    // A file ending in a line feed has an empty last entry: the first new
    // name takes its place, so no existing entry moves.
    std::string out = *words_text;
    if (!out.empty() && out.back() != '\n')
        out += '\n';
    for (auto const& name : added)
        out += name + '\n';
    if (auto written = services::write_file_atomic(files[2], out); !written)
        return fail(files[2] + ": " + written.error());
    std::printf("appended %zu names to %s (first entry number %zu)\n", added.size(), files[2].c_str(),
        entries.size() - (words_text->empty() || words_text->back() == '\n' ? 1 : 0));
    return 0;
}
