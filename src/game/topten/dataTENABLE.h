#pragma once

#include "engine/Component.h"

#include <filesystem>
#include <string>
#include <vector>

namespace game {

// One hidden answer of a top-ten level: the whole "WordTENBALL" list (read
// when the component is created, by the line rule of the word list) and the
// entry number of this answer. A level holds one per answer; all read the
// same resource.
class dataTENABLE : public engine::Component {
    FQ_COMPONENT(dataTENABLE)
public:
    static constexpr char const* resource = "WordTENBALL";

    // Entry number (from 0) of this answer; set by the level scene.
    int nbr { 0 };
    // The resource file; empty means the resource "WordTENBALL" in the
    // engine's assets (tests and tools point elsewhere).
    std::filesystem::path words_file;

    // Replaces the entries with the resource's (the line rule of every list
    // resource, engine::TextResource); throws the error "Words file is not
    // accessible" (TextResource::Missing) when it cannot be read, leaving
    // the list as it was.
    void ReadFile();
    // The entries as stored (the list itself).
    std::vector<std::string> const& GetWords() const { return _words; }
    // Entry nbr, lower-cased without culture rules. A nbr that names no entry
    // is a broken level: it is logged (once) and the answer is empty, which
    // no pick can match.
    std::string GetWord() const;

protected:
    void on_create() override { ReadFile(); }

private:
    std::vector<std::string> _words;
    mutable bool m_reported { false };
};

}
