#pragma once

#include "services/DbColumn.h"

#include <string>
#include <string_view>
#include <tuple>

namespace game {

// The eight player columns, for any type with the eight fields of the same
// names: ID is the primary key, marked auto-increment.
template<typename Row>
constexpr auto player_columns()
{
    using services::DbColumn;
    return std::tuple {
        DbColumn<Row, int> { "ID", &Row::ID, services::db_primary_key | services::db_auto_increment },
        DbColumn<Row, std::string> { "Name", &Row::Name },
        DbColumn<Row, std::string> { "Team", &Row::Team },
        DbColumn<Row, std::string> { "Nation", &Row::Nation },
        DbColumn<Row, std::string> { "Position", &Row::Position },
        DbColumn<Row, std::string> { "League", &Row::League },
        DbColumn<Row, int> { "Age", &Row::Age },
        DbColumn<Row, std::string> { "PreferredFoot", &Row::PreferredFoot },
    };
}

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
    static constexpr auto columns() { return player_columns<dataQ2>(); }
};

}
