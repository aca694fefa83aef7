#pragma once

#include "services/Result.h"

#include <string>
#include <string_view>

struct sqlite3_stmt;

namespace services {

// The current row of a running query, read column by column (0 first). Lives
// only while the query that made it is on that row.
class SqliteRow {
public:
    SqliteRow(sqlite3_stmt* statement, std::string_view where)
        : m_statement(statement)
        , m_where(where)
    {
    }

    int column_count() const;
    std::string_view column_name(int column) const;
    bool is_null(int column) const;
    // NULL reads as 0. A value that is not a whole number is an error.
    Result<long long> integer(int column) const;
    // As integer(), and an error outside the 32-bit signed range.
    Result<int> int32(int column) const;
    // NULL reads as "".
    std::string text(int column) const;

    // Fills a mapped record field of any of the supported types.
    Result<void> read_into(int column, int& field) const;
    Result<void> read_into(int column, long long& field) const;
    Result<void> read_into(int column, std::string& field) const;

private:
    sqlite3_stmt* m_statement;
    std::string_view m_where;
};

}
