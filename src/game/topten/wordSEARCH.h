#pragma once

#include "engine/Component.h"

#include <filesystem>
#include <string>
#include <vector>

namespace game {

// Authoring aid: when its scene starts it looks each of wordsToSearch up in
// the "Words" list and logs, per word, in list order:
//   "The word '<word>' ==> <k> ok"                 found at entry k (the nbr to use)
//   "The word '<word>' is not found in the file."  otherwise
// The word is lower-cased (culture-independent) and compared exactly with
// the entries; the line quotes it as listed. "Words" missing: the error
// "Words file is not accessible" and no line. Also reachable from the
// command line: footquiz --lookup-words [--in RESOURCE] WORD...
class wordSEARCH : public engine::Component {
    FQ_COMPONENT(wordSEARCH)
public:
    std::vector<std::string> wordsToSearch;
    // The resource file; empty means the resource "Words" in the assets.
    std::filesystem::path words_file;

    void SearchWordNumbers(std::vector<std::string> const& words);

    // The lines for these words over these entries.
    static std::vector<std::string> lookup_lines(std::vector<std::string> const& entries,
        std::vector<std::string> const& words);

protected:
    void on_start() override { SearchWordNumbers(wordsToSearch); }
};

}
