#pragma once

#include "engine/Component.h"
#include "engine/Weak.h"
#include "game/database/DatabaseManager.h"

#include <string_view>
#include <vector>

namespace engine {
class SceneObject;
}

namespace ui {
class Button;
class InputField;
class Label;
}

namespace game {

class QuestionSearchUI;

// The lookup screen's search by name. While the name field holds text, the
// match list under it shows up to ten players whose names contain that text
// (case and accents folded), one row each, "Name (ID)"; with none, it says
// so. Tapping a row writes that player's number into the number field of
// `lookup` and runs its search, then closes the list. An empty name field
// closes the list.
//
//   typing in nameField   ShowMatches(): rows filled at once, list shown
//   row i tapped          PickMatch(i): number field = ID, SearchPlayer(),
//                         list hidden; the name field keeps its text
class PlayerNameSearch : public engine::Component {
    FQ_COMPONENT(PlayerNameSearch)
public:
    engine::Weak<ui::InputField> nameField;
    engine::Weak<engine::SceneObject> matchList;
    std::vector<engine::Weak<ui::Button>> matchRows; // top first
    engine::Weak<ui::Label> noMatchText;
    engine::Weak<QuestionSearchUI> lookup;

    void ShowMatches();
    void PickMatch(size_t row);

    std::vector<DatabaseManager::NameMatch> const& matches() const { return m_matches; }

    static constexpr std::string_view no_match_message = "No player found.";

protected:
    void on_create() override;

private:
    std::vector<DatabaseManager::NameMatch> m_matches;
};

}
