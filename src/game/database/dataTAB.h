#pragma once

#include "engine/Component.h"
#include "game/database/dataQ2.h"

#include <string>
#include <string_view>
#include <tuple>

namespace game {

// A scene component shaped like a player row, with the same column marks as
// dataQ2. Nothing in the game reads or fills it.
class dataTAB : public engine::Component {
    FQ_COMPONENT(dataTAB)
public:
    int ID { 0 };
    std::string Name;
    std::string Team;
    std::string Nation;
    std::string Position;
    std::string League;
    int Age { 0 };
    std::string PreferredFoot;

    static constexpr auto columns() { return player_columns<dataTAB>(); }
};

}
