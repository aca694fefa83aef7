#include "engine/Engine.h"
#include "engine/TextResource.h"
#include "services/Files.h"
#include "services/Log.h"
#include "services/TempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::TextResource;

TEST(TextResource, TheLineRule)
{
    struct Case {
        char const* text;
        std::vector<std::string> entries;
    };
    Case const cases[] = {
        { "goal\npitch", { "goal", "pitch" } },
        { "goal\n\npitch", { "goal", "", "pitch" } },                  // empty lines keep their number
        { "goal\r\npitch\r\n", { "goal", "pitch", "" } },              // CR LF; final LF adds an entry
        { " goal\t\n\r\n", { "goal", "", "" } },
        { "Goal\rpitch", { "Goal\rpitch" } },                          // CR alone splits nothing
        { "", { "" } },
        { "\xEF\xBB\xBFgoal\npitch", { "goal", "pitch" } },            // leading BOM dropped
        { "goal\n\xEF\xBB\xBFpitch", { "goal", "\xEF\xBB\xBFpitch" } }, // only at the very start
        { "libero\xC2\xA0\n\xC2\xA0keeper", { "libero", "keeper" } },  // U+00A0 both ends
        { "\xE3\x80\x80striker\xE2\x80\xAF\r\n", { "striker", "" } },  // U+3000, U+202F
        { "\xE2\x80\x8Bwinger", { "\xE2\x80\x8Bwinger" } },            // U+200B is not white space
        { "centre back \xC2\xA0", { "centre back" } },                 // inner space kept
        { "Ol\xC3\xA9", { "Ol\xC3\xA9" } },                            // case and accents kept
    };
    for (auto const& c : cases)
        EXPECT_EQ(TextResource::split_entries(c.text, "Words"), c.entries) << c.text;
    EXPECT_FALSE(services::Log::contains("not valid UTF-8"));
}

TEST(TextResource, InvalidUtf8IsLoggedWithItsLineAndKeepsItsPlace)
{
    services::Log::clear_capture();
    auto entries = TextResource::split_entries("goal\n\xFF" "bad \n\nkeeper\xC3", "WordTENBALL");
    EXPECT_EQ(entries, (std::vector<std::string> { "goal", "\xFF" "bad", "", "keeper\xC3" }));
    EXPECT_TRUE(services::Log::contains("Text resource \"WordTENBALL\" line 2 is not valid UTF-8"));
    EXPECT_TRUE(services::Log::contains("Text resource \"WordTENBALL\" line 4 is not valid UTF-8"));
    EXPECT_FALSE(services::Log::contains("line 1 "));
    EXPECT_FALSE(services::Log::contains("line 3 "));
}

TEST(TextResource, ResourcesAreFoundByNameAndAMissingOneIsTheFixedError)
{
    services_test::TempDir assets;
    std::filesystem::create_directories(assets / "text");
    ASSERT_TRUE(services::write_file(assets / "text/WordTENBALL.txt", "keeper\n\nstriker\n"));
    engine::Engine e(engine::SceneManifest(std::vector<engine::SceneEntry> {}), {}, assets.path());

    EXPECT_EQ(TextResource::read_entries("WordTENBALL"), (std::vector<std::string> { "keeper", "", "striker", "" }));

    services::Log::clear_capture();
    try {
        (void)TextResource::read_entries("Words");
        ADD_FAILURE() << "a missing resource must throw";
    } catch (TextResource::Missing const& missing) {
        EXPECT_STREQ(missing.what(), "Words file is not accessible");
    }
    EXPECT_TRUE(services::Log::contains("Text resource \"Words\" could not be read"));
}
