#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace game {

// One question of a quiz level: its text and the answer buttons, counted
// from 0, that answer it.
struct Question {
    std::string question;
    std::vector<int32_t> correctAnswerIndexes;
    // The same positions as a set; built by Initialize each time the question
    // is loaded.
    std::set<int32_t> correctAnswerIndicesSet;

    void Initialize();
};

}
