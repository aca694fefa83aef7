#include "services/SqliteRow.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <cmath>
#include <limits>

namespace services {

int SqliteRow::column_count() const
{
    return sqlite3_column_count(m_statement);
}

std::string_view SqliteRow::column_name(int column) const
{
    char const* name = sqlite3_column_name(m_statement, column);
    return name ? std::string_view(name) : std::string_view();
}

bool SqliteRow::is_null(int column) const
{
    return sqlite3_column_type(m_statement, column) == SQLITE_NULL;
}

Result<long long> SqliteRow::integer(int column) const
{
    switch (sqlite3_column_type(m_statement, column)) {
    case SQLITE_NULL:
        return 0LL;
    case SQLITE_INTEGER:
        return static_cast<long long>(sqlite3_column_int64(m_statement, column));
    case SQLITE_FLOAT: {
        // A whole number stored as real still reads; a fraction would be
        // silently cut, so it is refused.
        double d = sqlite3_column_double(m_statement, column);
        if (std::trunc(d) == d && std::abs(d) < 9.2e18)
            return static_cast<long long>(d);
        break;
    }
    default:
        break;
    }
    return Error { fmt::format("column {} holds \"{}\", not a whole number (in {})", column_name(column), text(column), m_where) };
}

Result<int> SqliteRow::int32(int column) const
{
    auto value = integer(column);
    if (!value)
        return Error { value.error() };
    if (value.value() < std::numeric_limits<int>::min() || value.value() > std::numeric_limits<int>::max())
        return Error { fmt::format("column {} holds {}, outside the 32-bit range (in {})", column_name(column), value.value(), m_where) };
    return static_cast<int>(value.value());
}

std::string SqliteRow::text(int column) const
{
    auto const* bytes = sqlite3_column_text(m_statement, column);
    if (!bytes)
        return {};
    return std::string(reinterpret_cast<char const*>(bytes), static_cast<size_t>(sqlite3_column_bytes(m_statement, column)));
}

Result<void> SqliteRow::read_into(int column, int& field) const
{
    auto value = int32(column);
    if (!value)
        return Error { value.error() };
    field = value.value();
    return {};
}

Result<void> SqliteRow::read_into(int column, long long& field) const
{
    auto value = integer(column);
    if (!value)
        return Error { value.error() };
    field = value.value();
    return {};
}

Result<void> SqliteRow::read_into(int column, std::string& field) const
{
    field = text(column);
    return {};
}

}
