// Build-time tool: runs an SQL script into a new SQLite database file.
//   make_player_db SCRIPT.sql OUTPUT.db
// When the script made the player table dataQ2, the tool adds the table the
// lookup by name searches: PlayerNameKeys (Key, ID, Rank) holds every tail
// of every folded player name that starts at a letter or digit ("martin
// odegaard", "artin odegaard", ..., "odegaard", ...), with the rank of that
// place in the name (0 its start, 1 a word's start, 2 inside a word). The
// table is its own index, ordered by (Key, ID): a name contains the typed
// text exactly when one of its tails starts with it, so a search is one
// range of that index.
// The database is built beside OUTPUT under a temporary name and renamed
// into place only when every statement succeeded, so a broken script never
// leaves a half-built database that a later build would ship. Any SQL error
// stops the build with SQLite's message and the script's name.

#include "services/TextFold.h"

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

bool is_continuation_byte(char c)
{
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Fills PlayerNameKeys from dataQ2's names; an error text, or empty.
std::string add_name_keys(sqlite3* db)
{
    sqlite3_stmt* has_players = nullptr;
    sqlite3_prepare_v2(db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'dataQ2'", -1, &has_players, nullptr);
    bool players = has_players && sqlite3_step(has_players) == SQLITE_ROW;
    sqlite3_finalize(has_players);
    if (!players)
        return {};

    char* error = nullptr;
    if (sqlite3_exec(db,
            "BEGIN;"
            "CREATE TABLE PlayerNameKeys (Key TEXT NOT NULL, ID INTEGER NOT NULL, Rank INTEGER NOT NULL,"
            " PRIMARY KEY (Key, ID)) WITHOUT ROWID;",
            nullptr, nullptr, &error)
        != SQLITE_OK) {
        std::string message = error ? error : "cannot create PlayerNameKeys";
        sqlite3_free(error);
        return message;
    }
    sqlite3_stmt* names = nullptr;
    sqlite3_stmt* insert = nullptr;
    std::string problem;
    if (sqlite3_prepare_v2(db, "SELECT ID, Name FROM dataQ2", -1, &names, nullptr) != SQLITE_OK
        || sqlite3_prepare_v2(db, "INSERT INTO PlayerNameKeys (Key, ID, Rank) VALUES (?1, ?2, ?3)", -1, &insert, nullptr) != SQLITE_OK)
        problem = sqlite3_errmsg(db);
    while (problem.empty() && sqlite3_step(names) == SQLITE_ROW) {
        auto const* name = sqlite3_column_text(names, 1);
        std::string folded = services::fold_for_search(name ? reinterpret_cast<char const*>(name) : "");
        for (size_t at = 0; at < folded.size(); ++at) {
            if (folded[at] == ' ' || is_continuation_byte(folded[at]))
                continue;
            sqlite3_bind_text(insert, 1, folded.c_str() + at, static_cast<int>(folded.size() - at), SQLITE_TRANSIENT);
            sqlite3_bind_int64(insert, 2, sqlite3_column_int64(names, 0));
            sqlite3_bind_int(insert, 3, services::match_rank(folded, at));
            if (sqlite3_step(insert) != SQLITE_DONE) {
                problem = sqlite3_errmsg(db);
                break;
            }
            sqlite3_reset(insert);
        }
    }
    sqlite3_finalize(names);
    sqlite3_finalize(insert);
    if (problem.empty()
        && sqlite3_exec(db, "COMMIT;", nullptr, nullptr, &error) != SQLITE_OK) {
        problem = error ? error : "cannot write PlayerNameKeys";
        sqlite3_free(error);
    }
    return problem;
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
    else if (auto keys = add_name_keys(db); !keys.empty())
        problem = script.string() + ": the name search keys could not be built: " + keys;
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
