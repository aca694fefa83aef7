#include "TempDir.h"

#include "services/Files.h"
#include "services/SqliteConnection.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

using services::SqliteConnection;
using services_test::TempDir;

namespace {

struct Club {
    int Key { 0 };
    std::string Title;
    long long Founded { 0 };

    static constexpr std::string_view table_name = "club";
    static constexpr auto columns()
    {
        using services::DbColumn;
        return std::tuple {
            DbColumn<Club, int> { "Key", &Club::Key, services::db_primary_key },
            DbColumn<Club, std::string> { "Title", &Club::Title },
            DbColumn<Club, long long> { "Founded", &Club::Founded },
        };
    }
};

// The same table read through a record keyed on Id whose 32-bit field is Key.
struct KeyedById {
    int Key { 0 };
    int Id { 0 };

    static constexpr std::string_view table_name = "club";
    static constexpr auto columns()
    {
        using services::DbColumn;
        return std::tuple { DbColumn<KeyedById, int> { "Key", &KeyedById::Key },
            DbColumn<KeyedById, int> { "Id", &KeyedById::Id, services::db_primary_key } };
    }
};

void make_db(std::filesystem::path const& file, char const* sql)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

std::unique_ptr<SqliteConnection> open_ok(std::filesystem::path const& file)
{
    auto opened = SqliteConnection::open(file);
    EXPECT_TRUE(opened) << opened.error();
    return opened ? std::move(opened.value()) : nullptr;
}

}

TEST(SqliteConnection, RefusesAMissingFileWithoutCreatingIt)
{
    TempDir dir;
    auto opened = SqliteConnection::open(dir / "absent.db");
    ASSERT_FALSE(opened);
    EXPECT_NE(opened.error().find("unable to open database file"), std::string::npos) << opened.error();
    EXPECT_NE(opened.error().find((dir / "absent.db").string()), std::string::npos) << opened.error();
    EXPECT_FALSE(services::file_exists(dir / "absent.db"));
}

TEST(SqliteConnection, EmptyFileIsAnEmptyDatabaseAndGarbageFailsAtTheFirstQuery)
{
    TempDir dir;
    ASSERT_TRUE(services::write_file(dir / "empty.db", ""));
    auto empty = open_ok(dir / "empty.db");
    ASSERT_TRUE(empty);
    auto count = empty->scalar_integer("SELECT COUNT(*) FROM sqlite_master");
    ASSERT_TRUE(count) << count.error();
    EXPECT_EQ(count.value(), 0);
    auto lookup = empty->find<Club>(1);
    ASSERT_FALSE(lookup);
    EXPECT_NE(lookup.error().find("no such table: club"), std::string::npos) << lookup.error();

    ASSERT_TRUE(services::write_file(dir / "notes.db", std::string(4096, 'x')));
    auto garbage = open_ok(dir / "notes.db");
    ASSERT_TRUE(garbage);
    auto failed = garbage->scalar_integer("SELECT COUNT(*) FROM sqlite_master");
    ASSERT_FALSE(failed);
    EXPECT_NE(failed.error().find("file is not a database"), std::string::npos) << failed.error();
    EXPECT_NE(failed.error().find((dir / "notes.db").string()), std::string::npos) << failed.error();
}

TEST(SqliteConnection, FindsOneRecordByItsKey)
{
    TempDir dir;
    make_db(dir / "clubs.db",
        "CREATE TABLE club (Key INTEGER PRIMARY KEY, Title TEXT, Founded INTEGER);"
        "INSERT INTO club VALUES (1, 'First', 1899), (-4, NULL, 5000000000), (2, 'Second''s', NULL);");
    auto db = open_ok(dir / "clubs.db");
    ASSERT_TRUE(db);
    for (int round = 0; round < 2; ++round) { // the second round reuses the kept statement
        auto first = db->find<Club>(1);
        ASSERT_TRUE(first) << first.error();
        ASSERT_TRUE(first->has_value());
        EXPECT_EQ((*first)->Key, 1);
        EXPECT_EQ((*first)->Title, "First");
        EXPECT_EQ((*first)->Founded, 1899);

        auto negative = db->find<Club>(-4);
        ASSERT_TRUE(negative && negative->has_value());
        EXPECT_EQ((*negative)->Title, "") << "NULL text reads as empty";
        EXPECT_EQ((*negative)->Founded, 5000000000LL);

        auto quoted = db->find<Club>(2);
        ASSERT_TRUE(quoted && quoted->has_value());
        EXPECT_EQ((*quoted)->Title, "Second's");
        EXPECT_EQ((*quoted)->Founded, 0) << "NULL number reads as 0";

        auto missing = db->find<Club>(3);
        ASSERT_TRUE(missing) << missing.error();
        EXPECT_FALSE(missing->has_value());
    }
}

TEST(SqliteConnection, RefusesValuesThatDoNotFitTheirField)
{
    struct Case {
        char const* key_value; // stored in the 32-bit Key column
        char const* error_fragment;
    };
    Case const cases[] = {
        { "'seven'", "not a whole number" },
        { "2.5", "not a whole number" },
        { "4294967296", "outside the 32-bit range" },
    };
    for (auto const& c : cases) {
        TempDir dir;
        // Untyped columns keep whatever is stored, so the bad value survives.
        make_db(dir / "bad.db", (std::string("CREATE TABLE club (Key, Title, Founded, Id INTEGER PRIMARY KEY);")
                                    + "INSERT INTO club VALUES (" + c.key_value + ", 'x', 1, 1);")
                                    .c_str());
        auto db = open_ok(dir / "bad.db");
        ASSERT_TRUE(db);
        auto found = db->find<KeyedById>(1);
        ASSERT_FALSE(found) << c.key_value;
        EXPECT_NE(found.error().find(c.error_fragment), std::string::npos) << found.error();
        EXPECT_NE(found.error().find("column Key"), std::string::npos) << found.error();
    }
}

TEST(SqliteConnection, AClosedConnectionRefusesQueries)
{
    TempDir dir;
    make_db(dir / "clubs.db", "CREATE TABLE club (Key INTEGER PRIMARY KEY, Title TEXT, Founded INTEGER);");
    auto db = open_ok(dir / "clubs.db");
    ASSERT_TRUE(db);
    ASSERT_TRUE(db->find<Club>(1));
    EXPECT_TRUE(db->close());
    EXPECT_TRUE(db->close()) << "closing twice does nothing";
    EXPECT_FALSE(db->is_open());
    auto after = db->find<Club>(1);
    ASSERT_FALSE(after);
    EXPECT_NE(after.error().find("database is closed"), std::string::npos) << after.error();
}

// A lookup whose run fails (here a damaged page) drops its statement; once
// the file is whole again the next lookup prepares it afresh and works, and
// the other kept statements are untouched.
TEST(SqliteConnection, ALookupThatFailedIsPreparedAfreshAndWorksAgain)
{
    TempDir dir;
    make_db(dir / "clubs.db",
        "CREATE TABLE club (Key INTEGER PRIMARY KEY, Title TEXT, Founded INTEGER);"
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000)"
        " INSERT INTO club SELECT i, printf('%0200d', i), 1900 + i % 100 FROM n;");
    auto whole = services::read_file(dir / "clubs.db");
    ASSERT_TRUE(whole);
    auto db = open_ok(dir / "clubs.db");
    ASSERT_TRUE(db);
    ASSERT_TRUE(db->find<Club>(1) && db->find<Club>(1)->has_value());
    ASSERT_TRUE(db->scalar_integer("SELECT COUNT(*) FROM sqlite_master"));

    // The last pages hold the highest keys, which nothing has read yet.
    std::string damaged = whole.value();
    std::fill(damaged.end() - 40960, damaged.end(), '\x5a');
    ASSERT_TRUE(services::write_file(dir / "clubs.db", damaged));
    auto failed = db->find<Club>(3000);
    ASSERT_FALSE(failed);
    EXPECT_NE(failed.error().find("malformed"), std::string::npos) << failed.error();

    ASSERT_TRUE(services::write_file(dir / "clubs.db", whole.value()));
    auto again = db->find<Club>(3000);
    ASSERT_TRUE(again) << again.error();
    ASSERT_TRUE(again->has_value());
    EXPECT_EQ((*again)->Key, 3000);
    EXPECT_TRUE(db->find<Club>(1) && db->find<Club>(1)->has_value());
    EXPECT_TRUE(db->scalar_integer("SELECT COUNT(*) FROM sqlite_master"));
}
