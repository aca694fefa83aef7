// Build-time tool: runs an SQL script into a new SQLite database file.
//   make_player_db SCRIPT.sql OUTPUT.db
// The database is built beside OUTPUT under a temporary name and renamed
// into place only when every statement succeeded, so a broken script never
// leaves a half-built database that a later build would ship. Any SQL error
// stops the build with SQLite's message and the script's name.

#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <system_error>

namespace {

int fail(std::string const& message)
{
    std::fprintf(stderr, "make_player_db: %s\n", message.c_str());
    return 1;
}

}

int main(int argc, char** argv)
{
    if (argc != 3)
        return fail("usage: make_player_db SCRIPT.sql OUTPUT.db");
    std::filesystem::path script = argv[1];
    std::filesystem::path output = argv[2];

    std::ifstream in(script, std::ios::binary);
    if (!in)
        return fail("cannot read " + script.string());
    std::string sql((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());

    std::error_code ec;
    if (output.has_parent_path())
        std::filesystem::create_directories(output.parent_path(), ec);
    std::filesystem::path temporary = output;
    temporary += ".building";
    std::filesystem::remove(temporary, ec);

    sqlite3* db = nullptr;
    if (sqlite3_open_v2(temporary.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        std::string message = db ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_close(db);
        return fail("cannot create " + temporary.string() + ": " + message);
    }

    char* error = nullptr;
    int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
    std::string problem;
    if (rc != SQLITE_OK)
        problem = script.string() + ": " + (error ? error : sqlite3_errstr(rc));
    else if (!sqlite3_get_autocommit(db))
        problem = script.string() + ": the script leaves a transaction open (missing COMMIT)";
    sqlite3_free(error);
    if (sqlite3_close(db) != SQLITE_OK && problem.empty())
        problem = "cannot close " + temporary.string();
    if (!problem.empty()) {
        std::filesystem::remove(temporary, ec);
        return fail(problem);
    }

    std::filesystem::rename(temporary, output, ec);
    if (ec) {
        std::filesystem::remove(temporary, ec);
        return fail("cannot move the database to " + output.string() + ": " + ec.message());
    }
    return 0;
}
