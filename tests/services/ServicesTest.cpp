#include "services/Audio.h"
#include "services/Files.h"
#include "services/Random.h"
#include "services/ScopedServices.h"
#include "services/Services.h"

#include <gtest/gtest.h>

#include <vector>

TEST(ScopedServices, InstallsFreshServicesAndRestoresThePreviousOnes)
{
    auto before = services::services();
    std::filesystem::path outer_dir;
    {
        services::ScopedServices outer("/some/assets");
        outer_dir = outer.dir();
        EXPECT_EQ(&services::prefs(), &outer.prefs());
        EXPECT_EQ(&services::platform(), &outer.platform());
        EXPECT_EQ(services::paths().readonly_dir(), "/some/assets");
        EXPECT_EQ(services::paths().writable_dir(), outer.dir());
        EXPECT_EQ(services::prefs().file(), outer.dir() / "prefs.json");
        EXPECT_EQ(services::random().value(), services::Random(1).value());

        services::prefs().set_int("level", 3);
        ASSERT_TRUE(services::prefs().save());
        EXPECT_TRUE(services::file_exists(outer.dir() / "prefs.json"));
        {
            services::ScopedServices inner;
            EXPECT_EQ(&services::prefs(), &inner.prefs());
            EXPECT_NE(inner.dir(), outer.dir());
            EXPECT_FALSE(services::prefs().has("level"));
            services::platform().open_url("https://example.org");
            EXPECT_EQ(inner.platform().opened_urls(), std::vector<std::string> { "https://example.org" });
        }
        EXPECT_EQ(&services::prefs(), &outer.prefs());
        EXPECT_EQ(services::prefs().get_int("level", 0), 3);
        EXPECT_TRUE(outer.platform().opened_urls().empty());
    }
    EXPECT_FALSE(std::filesystem::exists(outer_dir));
    EXPECT_EQ(services::services().prefs, before.prefs);
    EXPECT_EQ(services::services().platform, before.platform);
}

TEST(ServicesDeathTest, ReachingAMissingServiceStopsWithAMessage)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    auto saved = services::services();
    services::services() = {};
    EXPECT_DEATH(services::prefs(), "prefs service was used before it was installed");
    services::services() = saved;
}

TEST(Audio, TheCallbackHearsOnlyRealChanges)
{
    std::vector<bool> heard;
    services::Audio::set_paused(false);
    services::Audio::set_on_paused_changed([&](bool paused) {
        heard.push_back(paused);
        EXPECT_EQ(services::Audio::paused(), paused);
    });
    services::Audio::set_paused(true);
    services::Audio::set_paused(true);
    services::Audio::set_paused(false);
    services::Audio::set_on_paused_changed({});
    services::Audio::set_paused(true);
    services::Audio::set_paused(false);
    EXPECT_EQ(heard, (std::vector<bool> { true, false }));
}
