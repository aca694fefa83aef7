#include "TempDir.h"

#include "services/DataPaths.h"
#include "services/Log.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

using services::DataPaths;
using services_test::TempDir;

namespace {

// Sets (or, with nullopt, unsets) an environment variable for a scope.
class EnvVar {
public:
    EnvVar(char const* name, std::optional<std::string> value)
        : m_name(name)
    {
        if (char const* old = std::getenv(name))
            m_old = old;
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    }
    ~EnvVar()
    {
        if (m_old)
            ::setenv(m_name, m_old->c_str(), 1);
        else
            ::unsetenv(m_name);
    }

private:
    char const* m_name;
    std::optional<std::string> m_old;
};

class Layout : public ::testing::Test {
protected:
    TempDir dir;
    std::filesystem::path exe { dir / "prefix/bin/footquiz" };
    std::filesystem::path beside { dir / "prefix/bin/assets" };
    std::filesystem::path installed { dir / "prefix/share/footquiz/assets" };
    EnvVar assets_env { "FOOTQUIZ_ASSETS", std::nullopt };

    void SetUp() override { std::filesystem::create_directories(exe.parent_path()); }
};

}

TEST_F(Layout, AssetsBesideTheProgramComeFirst)
{
    std::filesystem::create_directories(beside);
    std::filesystem::create_directories(installed);
    EnvVar env("FOOTQUIZ_ASSETS", (dir / "elsewhere").string());
    auto paths = DataPaths::discover(exe, std::nullopt);
    EXPECT_EQ(paths.readonly_dir(), beside);
    EXPECT_EQ(paths.readonly_display_name(), beside.string());
}

TEST_F(Layout, AnInstalledPrefixIsNext)
{
    std::filesystem::create_directories(installed);
    EnvVar env("FOOTQUIZ_ASSETS", (dir / "elsewhere").string());
    EXPECT_EQ(DataPaths::discover(exe, std::nullopt).readonly_dir(), installed);
}

TEST_F(Layout, TheEnvironmentIsTheLastResort)
{
    {
        EnvVar env("FOOTQUIZ_ASSETS", (dir / "elsewhere").string());
        EXPECT_EQ(DataPaths::discover(exe, std::nullopt).readonly_dir(), dir / "elsewhere");
    }
    services::Log::clear_capture();
    EXPECT_EQ(DataPaths::discover(exe, std::nullopt).readonly_dir(), beside);
    EXPECT_TRUE(services::Log::contains("No assets folder found: looked in " + beside.string()));
}

TEST_F(Layout, TheWritableFolderFollowsOverrideThenXdgThenHome)
{
    EnvVar home("HOME", (dir / "home").string());
    {
        EnvVar xdg("XDG_DATA_HOME", (dir / "xdg").string());
        EXPECT_EQ(DataPaths::discover(exe, dir / "mine").writable_dir(), dir / "mine");
        EXPECT_EQ(DataPaths::discover(exe, std::nullopt).writable_dir(), dir / "xdg/footquiz");
    }
    {
        // A relative XDG_DATA_HOME is not valid and is passed over.
        EnvVar xdg("XDG_DATA_HOME", "relative/data");
        EXPECT_EQ(DataPaths::discover(exe, std::nullopt).writable_dir(), dir / "home/.local/share/footquiz");
    }
    EnvVar xdg("XDG_DATA_HOME", std::nullopt);
    EXPECT_EQ(DataPaths::discover(exe, std::nullopt).writable_dir(), dir / "home/.local/share/footquiz");
}

TEST(DataPaths, EnsureWritableCreatesTheFolderOrSaysWhyNot)
{
    TempDir dir;
    DataPaths paths(dir / "assets", dir / "a/b/c");
    EXPECT_TRUE(paths.ensure_writable());
    EXPECT_TRUE(std::filesystem::is_directory(dir / "a/b/c"));
    EXPECT_TRUE(paths.ensure_writable());

    ASSERT_TRUE(services::write_file(dir / "file", "x"));
    services::Log::clear_capture();
    DataPaths blocked(dir / "assets", dir / "file/sub");
    EXPECT_FALSE(blocked.ensure_writable());
    EXPECT_TRUE(services::Log::contains("Data folder " + (dir / "file/sub").string() + " could not be created"));
}
