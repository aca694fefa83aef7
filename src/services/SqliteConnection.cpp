#include "services/SqliteConnection.h"

#include <fmt/format.h>
#include <sqlite3.h>

namespace services {

Result<std::unique_ptr<SqliteConnection>> SqliteConnection::open(std::filesystem::path const& path)
{
    sqlite3* db = nullptr;
    // READWRITE without CREATE: SQLite refuses a missing file instead of
    // quietly making an empty database that would hide a failed copy.
    // NOMUTEX: a connection is used from one thread only, so SQLite's own
    // locking of it would be pure cost on every lookup.
    int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        std::string message = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        sqlite3_close_v2(db);
        return Error { fmt::format("{} (opening {})", message, path.string()) };
    }
    sqlite3_extended_result_codes(db, 1);
#ifdef SQLITE_DBCONFIG_DQS_DML
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
#endif
    // The game is the file's only user: holding the lock after the first
    // read spares every later query the lock round trip and the check
    // whether another process changed the file, most of a lookup's cost.
    // The pragma reads nothing, so a file that is not a database still
    // opens and fails at its first query.
    if (sqlite3_exec(db, "PRAGMA locking_mode = EXCLUSIVE", nullptr, nullptr, nullptr) != SQLITE_OK) {
        std::string message = sqlite3_errmsg(db);
        sqlite3_close_v2(db);
        return Error { fmt::format("{} (opening {})", message, path.string()) };
    }
    return std::unique_ptr<SqliteConnection>(new SqliteConnection(db, path));
}

SqliteConnection::SqliteConnection(sqlite3* db, std::filesystem::path path)
    : m_db(db)
    , m_path(std::move(path))
{
}

SqliteConnection::~SqliteConnection()
{
    (void)close();
}

Error SqliteConnection::error_here(std::string_view doing) const
{
    return Error { fmt::format("{} ({} on {})", m_db ? sqlite3_errmsg(m_db) : "database is closed", doing, m_path.string()) };
}

Result<sqlite3_stmt*> SqliteConnection::prepare(std::string const& sql)
{
    if (!m_db)
        return error_here(sql);
    if (auto it = m_statements.find(sql); it != m_statements.end())
        return it->second;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(m_db, sql.c_str(), static_cast<int>(sql.size()), &statement, nullptr) != SQLITE_OK) {
        auto error = error_here(sql);
        sqlite3_finalize(statement);
        return error;
    }
    m_statements.emplace(sql, statement);
    return statement;
}

void SqliteConnection::drop(std::string const& sql)
{
    if (auto it = m_statements.find(sql); it != m_statements.end()) {
        sqlite3_finalize(it->second);
        m_statements.erase(it);
    }
    // The lock is held for good, so SQLite never rereads a page it holds:
    // after a failure the cached pages go too, and the next query reads
    // the file as it is now.
    sqlite3_db_release_memory(m_db);
}

Result<long long> SqliteConnection::scalar_integer(std::string_view sql_text)
{
    std::string sql(sql_text);
    auto statement = prepare(sql);
    if (!statement)
        return Error { statement.error() };
    sqlite3_stmt* s = statement.value();
    int rc = sqlite3_step(s);
    if (rc != SQLITE_ROW) {
        Error error = rc == SQLITE_DONE ? Error { fmt::format("no row ({} on {})", sql, m_path.string()) } : error_here(sql);
        sqlite3_reset(s);
        if (rc != SQLITE_DONE)
            drop(sql);
        return error;
    }
    auto value = SqliteRow(s, sql).integer(0);
    sqlite3_reset(s);
    return value;
}

Result<bool> SqliteConnection::find_row(std::string const& sql, long long key,
    std::function<Result<void>(SqliteRow const&)> const& read)
{
    bool found = false;
    auto ran = each_row(sql, { key }, [&](SqliteRow const& row) -> Result<void> {
        if (found)
            return {};
        found = true;
        return read(row);
    });
    if (!ran)
        return Error { ran.error() };
    return found;
}

Result<void> SqliteConnection::each_row(std::string const& sql, std::initializer_list<Parameter> parameters,
    std::function<Result<void>(SqliteRow const&)> const& read)
{
    auto statement = prepare(sql);
    if (!statement)
        return Error { statement.error() };
    sqlite3_stmt* s = statement.value();
    sqlite3_reset(s);
    int index = 1;
    for (auto const& parameter : parameters) {
        if (auto const* number = std::get_if<long long>(&parameter))
            sqlite3_bind_int64(s, index, *number);
        else {
            auto text = std::get<std::string_view>(parameter);
            sqlite3_bind_text(s, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        }
        ++index;
    }
    Result<void> outcome;
    int rc = SQLITE_ROW;
    while (outcome && (rc = sqlite3_step(s)) == SQLITE_ROW) {
        if (auto filled = read(SqliteRow(s, sql)); !filled)
            outcome = Error { fmt::format("{} on {}", filled.error(), m_path.string()) };
    }
    if (outcome && rc != SQLITE_DONE) {
        outcome = error_here(sql);
        drop(sql);
        return outcome;
    }
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    return outcome;
}

Result<void> SqliteConnection::close()
{
    if (!m_db)
        return {};
    for (auto& [sql, statement] : m_statements)
        sqlite3_finalize(statement);
    m_statements.clear();
    // close_v2 never leaves the handle half-open: with every statement
    // finished above it closes at once.
    int rc = sqlite3_close_v2(m_db);
    m_db = nullptr;
    if (rc != SQLITE_OK)
        return Error { fmt::format("{} (closing {})", sqlite3_errstr(rc), m_path.string()) };
    return {};
}

std::string SqliteConnection::quote_identifier(std::string_view name)
{
    std::string out = "\"";
    for (char c : name) {
        if (c == '"')
            out += '"';
        out += c;
    }
    return out + "\"";
}

}
