#pragma once

#include "engine/Component.h"
#include "engine/Weak.h"

#include <array>
#include <string>
#include <string_view>

namespace ui {
class Label;
}

namespace game {

// The four clue cards of a word-guess level, which a rewarded ad reveals
// one at a time (the scene's ad manager shows T1..T4). When the scene starts
// their texts are written from the hidden word:
//   card 1  its first letter        card 3  its last letter
//   card 2  its middle letter       card 4  how many vowels it has
class ClueCards : public engine::Component {
    FQ_COMPONENT(ClueCards)
public:
    std::array<engine::Weak<ui::Label>, 4> texts;

    // The four clue texts for a word ("" for each when there is no word).
    static std::array<std::string, 4> clues_for(std::string_view word);

protected:
    void on_start() override;
};

}
