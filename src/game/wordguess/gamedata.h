#pragma once

#include "engine/Component.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// The word list of the game, read from the "Words" text resource, and the
// entry number of this level's hidden word.
//
// Line rule: lines are split at LF alone; each is trimmed of white space
// (which also drops the CR of CR LF files); empty lines are empty entries
// and count in the numbering; a final LF adds one last empty entry. Entries
// keep their case.
class gamedata : public engine::Component {
    FQ_COMPONENT(gamedata)
public:
    // Entry number (from 0) of the hidden word; set by the level scene.
    int nbr { 0 };
    // The resource file; empty means "text/Words.txt" in the engine's assets.
    std::filesystem::path words_file;

    // Replaces the entries with the file's; throws std::runtime_error("Words
    // file is not accessible") when it cannot be read (the list stays empty).
    void ReadFile();
    std::vector<std::string> const& GetWords() const { return _words; }
    // Entry nbr, lower-cased; empty when nbr names no entry.
    std::string GetWord() const;

    // The line rule on its own.
    static std::vector<std::string> split_entries(std::string_view text);

protected:
    void on_create() override { ReadFile(); }

private:
    std::vector<std::string> _words;
};

}
