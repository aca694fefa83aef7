#include "game/database/DatabaseManager.h"
#include "services/Files.h"
#include "services/TextFold.h"
#include "services/SqliteConnection.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>
#include <vector>

// The database the build makes from data/players.sql, as the game ships it.
TEST(ShippedDatabase, HoldsTheEightColumnsAndRealRows)
{
    if (!services::file_exists(std::filesystem::path(FOOTQUIZ_SOURCE_DIR) / "data" / "players.sql"))
        GTEST_SKIP() << "data/players.sql is not in the repository yet";
    auto file = std::filesystem::path(FOOTQUIZ_BINARY_DIR) / "assets" / "dataQ2.db";
    ASSERT_TRUE(services::file_exists(file)) << file;

    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    auto rows = [db](char const* sql) {
        std::vector<std::vector<std::string>> out;
        sqlite3_stmt* s = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(db, sql, -1, &s, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        while (s && sqlite3_step(s) == SQLITE_ROW) {
            std::vector<std::string> row;
            for (int i = 0; i < sqlite3_column_count(s); ++i) {
                auto const* text = sqlite3_column_text(s, i);
                row.emplace_back(text ? reinterpret_cast<char const*>(text) : "<null>");
            }
            out.push_back(std::move(row));
        }
        sqlite3_finalize(s);
        return out;
    };

    // name, declared type, primary-key position
    std::vector<std::vector<std::string>> const expected {
        { "ID", "INTEGER", "1" }, { "Name", "TEXT", "0" }, { "Team", "TEXT", "0" }, { "Nation", "TEXT", "0" },
        { "Position", "TEXT", "0" }, { "League", "TEXT", "0" }, { "Age", "INTEGER", "0" }, { "PreferredFoot", "TEXT", "0" },
    };
    std::vector<std::vector<std::string>> columns;
    for (auto const& row : rows("SELECT name, type, pk FROM pragma_table_info('dataQ2')"))
        columns.push_back(row);
    EXPECT_EQ(columns, expected);
    auto sql = rows("SELECT sql FROM sqlite_master WHERE name = 'dataQ2'");
    ASSERT_EQ(sql.size(), 1u);
    EXPECT_NE(sql[0][0].find("AUTOINCREMENT"), std::string::npos) << sql[0][0];

    EXPECT_GE(std::stoi(rows("SELECT COUNT(*) FROM dataQ2")[0][0]), 500);
    // Every row is a whole player: no blank fields, a playing age, a known
    // position and foot.
    auto incomplete = rows("SELECT ID, Name FROM dataQ2 WHERE trim(coalesce(Name, '')) = '' OR trim(coalesce(Team, '')) = ''"
                           " OR trim(coalesce(Nation, '')) = '' OR trim(coalesce(League, '')) = ''"
                           " OR typeof(Age) != 'integer' OR Age NOT BETWEEN 15 AND 45"
                           " OR Position NOT IN ('Goalkeeper', 'Defender', 'Midfielder', 'Forward')"
                           " OR PreferredFoot NOT IN ('Right', 'Left', 'Both')");
    EXPECT_TRUE(incomplete.empty()) << incomplete.size() << " incomplete rows, first ID " << incomplete[0][0];
    sqlite3_close(db);

    // And the game's own reader reads it.
    auto opened = services::SqliteConnection::open(file);
    ASSERT_TRUE(opened) << opened.error();
    auto count = opened.value()->scalar_integer("SELECT COUNT(*) FROM sqlite_master");
    EXPECT_TRUE(count) << count.error();
}

// The search by name reads one range of an index: every name has its keys,
// and the search's plan goes through the index, not through every row.
TEST(ShippedDatabase, IndexesEveryNameForTheSearchByName)
{
    auto file = std::filesystem::path(FOOTQUIZ_BINARY_DIR) / "assets" / "dataQ2.db";
    if (!services::file_exists(file))
        GTEST_SKIP() << "no shipped dataQ2.db";
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    auto column = [db](std::string const& sql) {
        std::vector<std::string> out;
        sqlite3_stmt* s = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        while (s && sqlite3_step(s) == SQLITE_ROW) {
            auto const* text = sqlite3_column_text(s, sqlite3_column_count(s) - 1);
            out.emplace_back(text ? reinterpret_cast<char const*>(text) : "");
        }
        sqlite3_finalize(s);
        return out;
    };
    auto names = column("SELECT Name FROM dataQ2 ORDER BY ID");
    auto whole = column("SELECT k.Key FROM dataQ2 AS p LEFT JOIN PlayerNameKeys AS k ON k.ID = p.ID AND k.Rank = 0 ORDER BY p.ID");
    ASSERT_EQ(whole.size(), names.size());
    for (size_t i = 0; i < names.size(); ++i)
        EXPECT_EQ(whole[i], services::fold_for_search(names[i])) << names[i];

    std::string plan;
    for (auto const& step : column("EXPLAIN QUERY PLAN " + std::string(game::DatabaseManager::name_search_sql)))
        plan += step + "\n";
    EXPECT_NE(plan.find("SEARCH k USING PRIMARY KEY (Key>? AND Key<?)"), std::string::npos) << plan;
    EXPECT_EQ(plan.find("SCAN"), std::string::npos) << plan;
    sqlite3_close(db);
}
