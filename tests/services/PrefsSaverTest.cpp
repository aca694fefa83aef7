#include "services/Files.h"
#include "services/Log.h"
#include "services/PrefsSaver.h"
#include "services/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string_view>

namespace {

size_t lines_with(std::string_view fragment)
{
    auto lines = services::Log::captured();
    return static_cast<size_t>(std::count_if(lines.begin(), lines.end(),
        [fragment](auto const& line) { return line.message.find(fragment) != std::string::npos; }));
}

}

TEST(PrefsSaver, AFailingFolderIsLoggedOncePerEpisodeAndRetriedOnTheNextChange)
{
    services_test::TempDir dir;
    // A file where the data folder should be: no save can work.
    ASSERT_TRUE(services::write_file(dir / "data", "not a folder"));
    services::Prefs prefs(dir / "data" / "prefs.json");
    services::PrefsSaver saver(prefs);
    services::Log::clear_capture();

    prefs.set_int("Coins", 40);
    for (int frame = 0; frame < 60; ++frame)
        saver.save_if_changed();
    EXPECT_EQ(lines_with("Preferences could not be saved"), 1u);
    EXPECT_TRUE(saver.failing());
    EXPECT_EQ(prefs.get_int("Coins", 0), 40) << "the value stays in memory";

    prefs.set_int("Coins", 45); // the next change tries again, quietly
    saver.save_if_changed();
    EXPECT_EQ(lines_with("Preferences could not be saved"), 1u);

    std::filesystem::remove(dir / "data");
    for (int frame = 0; frame < 3; ++frame)
        saver.save_if_changed(); // no change since the last try: nothing yet
    EXPECT_TRUE(saver.failing());
    prefs.set_int("Number", 3);
    saver.save_if_changed();
    EXPECT_FALSE(saver.failing());
    EXPECT_EQ(lines_with("Preferences are saved again"), 1u);
    EXPECT_FALSE(prefs.dirty());
    auto text = services::read_file(dir / "data" / "prefs.json");
    ASSERT_TRUE(text);
    EXPECT_NE(text->find("\"Coins\": 45"), std::string::npos);

    // A second episode is logged again.
    std::filesystem::remove_all(dir / "data");
    ASSERT_TRUE(services::write_file(dir / "data", "not a folder"));
    prefs.set_int("Coins", 50);
    saver.save_if_changed();
    saver.save_now();
    EXPECT_EQ(lines_with("Preferences could not be saved"), 2u);
}
