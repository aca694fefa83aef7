#include "services/DesktopPlatform.h"
#include "services/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using services::DesktopPlatform;
using services::Log;

namespace {

struct Launches {
    std::vector<std::vector<std::string>> calls;
    DesktopPlatform platform()
    {
        return DesktopPlatform([this](std::vector<std::string> const& argv) {
            calls.push_back(argv);
            return true;
        });
    }
};

}

TEST(DesktopPlatform, OpensWebLinksWithXdgOpenAsOneArgument)
{
    for (std::string url : { "https://example.org/quiz?id=3&lang=en", "http://example.org/", "HTTPS://Example.org/$(reboot)" }) {
        SCOPED_TRACE(url);
        Launches launches;
        auto platform = launches.platform();
        platform.open_url(url);
        ASSERT_EQ(launches.calls.size(), 1u);
        EXPECT_EQ(launches.calls[0], (std::vector<std::string> { "xdg-open", url }));
    }
}

TEST(DesktopPlatform, RefusesAnythingButAWebLink)
{
    std::vector<std::string> const refused { "file:///etc/passwd", "javascript:alert(1)", "mailto:someone@example.org",
        "", "http://", "ftp://example.org/", "-https://example.org", " https://example.org", "https://example.org/a b",
        "https://example.org/\nrm", std::string("https://example.org/\0x", 22) };
    for (auto const& url : refused) {
        SCOPED_TRACE(url);
        Log::clear_capture();
        Launches launches;
        auto platform = launches.platform();
        platform.open_url(url);
        EXPECT_TRUE(launches.calls.empty());
        EXPECT_TRUE(Log::contains("Refused to open"));
    }
}

TEST(DesktopPlatform, SpawnStartsProgramsWithoutAShell)
{
    EXPECT_TRUE(DesktopPlatform::spawn_detached({ "true" }));
    Log::clear_capture();
    // With a shell this would run; as an argument vector it names a program
    // that does not exist.
    EXPECT_FALSE(DesktopPlatform::spawn_detached({ "true; false" }));
    EXPECT_TRUE(Log::contains("Could not start true; false"));
}

TEST(DesktopPlatform, QuitIsRemembered)
{
    DesktopPlatform platform;
    EXPECT_FALSE(platform.quit_requested());
    platform.quit();
    EXPECT_TRUE(platform.quit_requested());
}
