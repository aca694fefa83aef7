#pragma once

#include "services/DbColumn.h"
#include "services/Result.h"
#include "services/SqliteRow.h"

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace services {

// An open SQLite database file, read through records that map themselves to
// a table (see DbColumn). Every error text is SQLite's own message followed
// by what was being done and the file's path.
//
// Not thread-safe: one connection is used from one thread.
class SqliteConnection {
public:
    // Opens an existing file for reading and writing. It is never created: a
    // missing file is an error. Double quotes name identifiers only (never a
    // string), so a misspelt or missing column is an error. An empty file opens as an empty database; a
    // file that is not a database opens and fails at the first query.
    static Result<std::unique_ptr<SqliteConnection>> open(std::filesystem::path const&);

    ~SqliteConnection();
    SqliteConnection(SqliteConnection const&) = delete;
    SqliteConnection& operator=(SqliteConnection const&) = delete;

    std::filesystem::path const& path() const { return m_path; }
    bool is_open() const { return m_db != nullptr; }

    // Runs a query of fixed text and reads the first column of its first row
    // as a whole number. A query with no row is an error.
    Result<long long> scalar_integer(std::string_view sql);

    // The row of Record's table whose primary key equals `key`, every mapped
    // column read into a fresh record; none when there is no such row. The
    // key is bound as a parameter, never written into the SQL text.
    template<typename Record>
    Result<std::optional<Record>> find(long long key);

    // Reads the first row of `sql` with `key` bound to ?1; false when there
    // is none. Prepared statements are kept for the life of the connection;
    // one whose run failed is dropped, so the next call prepares it afresh.
    Result<bool> find_row(std::string const& sql, long long key, std::function<Result<void>(SqliteRow const&)> const& read);

    // A value bound to a query's numbered parameter (?1, ?2, ...).
    using Parameter = std::variant<long long, std::string_view>;
    // Runs `sql` with `parameters` bound in order and hands every row to
    // `read`; the first error, SQLite's or read's, ends the run. The
    // statement is kept, as for find_row.
    Result<void> each_row(std::string const& sql, std::initializer_list<Parameter> parameters,
        std::function<Result<void>(SqliteRow const&)> const& read);

    // Finishes every kept statement and closes the file. Later calls fail
    // with "database is closed"; closing twice does nothing.
    Result<void> close();

    // The SELECT that find<Record> runs, built from Record's fixed names.
    template<typename Record>
    static std::string select_by_key_sql();

    // An SQL identifier in double quotes, inner quotes doubled.
    static std::string quote_identifier(std::string_view);

private:
    SqliteConnection(sqlite3*, std::filesystem::path);
    Result<sqlite3_stmt*> prepare(std::string const& sql);
    void drop(std::string const& sql);
    Error error_here(std::string_view doing) const;

    sqlite3* m_db { nullptr };
    std::filesystem::path m_path;
    std::map<std::string, sqlite3_stmt*, std::less<>> m_statements {};
};

template<typename Record>
std::string SqliteConnection::select_by_key_sql()
{
    // Every column is named with its table: SQLite reads an unknown quoted
    // name on its own as a string, but an unknown qualified one is an error,
    // so a column missing from a damaged or older file fails the query
    // instead of reading as its own name.
    std::string const table = quote_identifier(Record::table_name);
    std::string names;
    std::string key;
    std::apply(
        [&](auto const&... column) {
            ((names += (names.empty() ? "" : ", ") + table + "." + quote_identifier(column.name),
                 key = column.primary_key() ? table + "." + quote_identifier(column.name) : key),
                ...);
        },
        Record::columns());
    return "SELECT " + names + " FROM " + table + " WHERE " + key + " = ?1 LIMIT 1";
}

template<typename Record>
Result<std::optional<Record>> SqliteConnection::find(long long key)
{
    static std::string const sql = select_by_key_sql<Record>();
    Record record {};
    auto found = find_row(sql, key, [&record](SqliteRow const& row) -> Result<void> {
        Result<void> outcome;
        int index = 0;
        std::apply(
            [&](auto const&... column) {
                ((outcome = outcome ? row.read_into(index, record.*(column.member)) : outcome, ++index), ...);
            },
            Record::columns());
        return outcome;
    });
    if (!found)
        return Error { found.error() };
    if (!found.value())
        return std::optional<Record> {};
    return std::optional<Record> { std::move(record) };
}

}
