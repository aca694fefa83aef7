#pragma once

#include "engine/Component.h"
#include "services/DbColumn.h"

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

    static constexpr auto columns()
    {
        using services::DbColumn;
        return std::tuple {
            DbColumn<dataTAB, int> { "ID", &dataTAB::ID, services::db_primary_key | services::db_auto_increment },
            DbColumn<dataTAB, std::string> { "Name", &dataTAB::Name },
            DbColumn<dataTAB, std::string> { "Team", &dataTAB::Team },
            DbColumn<dataTAB, std::string> { "Nation", &dataTAB::Nation },
            DbColumn<dataTAB, std::string> { "Position", &dataTAB::Position },
            DbColumn<dataTAB, std::string> { "League", &dataTAB::League },
            DbColumn<dataTAB, int> { "Age", &dataTAB::Age },
            DbColumn<dataTAB, std::string> { "PreferredFoot", &dataTAB::PreferredFoot },
        };
    }
};

}
