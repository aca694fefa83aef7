#pragma once

#include <string_view>

namespace services {

// Marks a column may carry in a record's mapping.
enum DbColumnFlags : unsigned {
    db_plain = 0,
    db_primary_key = 1u << 0,
    db_auto_increment = 1u << 1,
};

// One column of a record type: the column's name in the table, the record
// field it fills and its marks. A record type maps itself to a table with
//   static constexpr std::string_view table_name = "...";
//   static constexpr auto columns() { return std::tuple { DbColumn<R, int> { ... }, ... }; }
// Exactly one column is marked db_primary_key. Fields are int, long long or
// std::string; these names are the only identifiers that reach SQL text.
template<typename Record, typename Field>
struct DbColumn {
    std::string_view name;
    Field Record::*member;
    unsigned flags { db_plain };

    bool primary_key() const { return (flags & db_primary_key) != 0; }
};

}
