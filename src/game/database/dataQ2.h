#pragma once

#include "services/DbColumn.h"

#include <string>
#include <string_view>
#include <tuple>

namespace game {

// One player as stored in the table dataQ2 of the player database. The table
// is named after the record; each column fills the field of the same name.
struct dataQ2 {
    int ID { 0 };
    std::string Name;
    std::string Team;
    std::string Nation;
    std::string Position;
    std::string League;
    int Age { 0 };
    std::string PreferredFoot;

    static constexpr std::string_view table_name = "dataQ2";
    static constexpr auto columns()
    {
        using services::DbColumn;
        return std::tuple {
            DbColumn<dataQ2, int> { "ID", &dataQ2::ID, services::db_primary_key | services::db_auto_increment },
            DbColumn<dataQ2, std::string> { "Name", &dataQ2::Name },
            DbColumn<dataQ2, std::string> { "Team", &dataQ2::Team },
            DbColumn<dataQ2, std::string> { "Nation", &dataQ2::Nation },
            DbColumn<dataQ2, std::string> { "Position", &dataQ2::Position },
            DbColumn<dataQ2, std::string> { "League", &dataQ2::League },
            DbColumn<dataQ2, int> { "Age", &dataQ2::Age },
            DbColumn<dataQ2, std::string> { "PreferredFoot", &dataQ2::PreferredFoot },
        };
    }
};

}
