#pragma once

#include "engine/Engine.h"
#include "game/database/DatabaseManager.h"
#include "game/database/LookupScene.h"
#include "game/database/StartupScene.h"
#include "services/Files.h"
#include "services/Log.h"
#include "services/ScopedServices.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace database_test {

// Runs an SQL script into a new database file.
inline void make_db(std::filesystem::path const& file, std::string const& sql)
{
    std::filesystem::remove(file);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

// A small player table laid out like the shipped one.
inline std::string const& fixture_sql()
{
    static std::string const sql = "CREATE TABLE dataQ2 (ID INTEGER PRIMARY KEY AUTOINCREMENT, Name TEXT, Team TEXT, Nation TEXT,"
                                   " Position TEXT, League TEXT, Age INTEGER, PreferredFoot TEXT);"
                                   "INSERT INTO dataQ2 VALUES (7, 'Fixture Seven', 'Fixture Club', 'Fixture Nation',"
                                   " 'Forward', 'Fixture League', 30, 'Left');"
                                   "INSERT INTO dataQ2 VALUES (42, 'Fixture Forty-Two', 'Other Club', 'Other Nation',"
                                   " 'Goalkeeper', 'Other League', 21, NULL);"
                                   "INSERT INTO dataQ2 VALUES (2147483647, 'Fixture Max', 'C', 'N', 'Defender', 'L', 19, 'Right');";
    return sql;
}

// A fresh folder, removed at the end.
class Folder {
public:
    Folder()
    {
        auto pattern = (std::filesystem::temp_directory_path() / "footquiz-db-XXXXXX").string();
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        if (::mkdtemp(name.data()))
            m_path = name.data();
        EXPECT_FALSE(m_path.empty());
    }
    ~Folder()
    {
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    Folder(Folder const&) = delete;
    Folder& operator=(Folder const&) = delete;
    std::filesystem::path const& path() const { return m_path; }
    std::filesystem::path operator/(std::string const& name) const { return m_path / name; }

private:
    std::filesystem::path m_path;
};

// Builds a plain scene with one marker object, standing in for the menu.
inline services::Result<void> build_stand_in_menu(engine::BuildContext& context)
{
    context.root().add_child("MenuMarker");
    return {};
}

// The real start-up and lookup scenes with a stand-in menu:
// 0 "startup", 1 "menu", 2 "lookup".
inline std::unique_ptr<engine::Engine> make_engine()
{
    engine::SceneBuilders builders;
    builders.add("startup", game::build_startup_scene);
    builders.add("lookup", game::build_lookup_scene);
    builders.add("stand-in-menu", build_stand_in_menu);
    std::vector<engine::SceneEntry> entries {
        { 0, "startup", "startup", {} },
        { 1, "menu", "stand-in-menu", {} },
        { 2, "lookup", "lookup", {} },
    };
    return std::make_unique<engine::Engine>(engine::SceneManifest(std::move(entries)), std::move(builders), "");
}

// Runs frames until the scene is `name` or the frame budget is spent.
inline bool run_until_scene(engine::Engine& e, std::string const& name, int budget = 600)
{
    for (int i = 0; i < budget && e.scene_name() != name; ++i) {
        e.run_frame(1.0f / 60);
        if (e.scene_name() != name)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return e.scene_name() == name;
}

// The captured log messages of the database module, in order.
inline std::vector<std::string> database_messages()
{
    std::vector<std::string> out;
    for (auto const& line : services::Log::captured()) {
        if (line.module == "database")
            out.push_back(line.message);
    }
    return out;
}


}
