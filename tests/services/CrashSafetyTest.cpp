#include "TempDir.h"

#include "services/Files.h"
#include "services/Log.h"
#include "services/Prefs.h"
#include "services/SqliteConnection.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <thread>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

// Kills at random moments, with SIGKILL (no clean-up of any kind), while the
// preferences are saved and while the game copies its player database on
// first start. After every kill the files must read back whole: the old or
// the new preferences, and either no database copy or a complete one.
//
// CI runs a few dozen kills of each; the long run sets the count:
//   FOOTQUIZ_KILLS=1000 build/footquiz_tests --gtest_filter='CrashSafety.*'

namespace {

using services_test::TempDir;

int kill_count()
{
    if (char const* v = std::getenv("FOOTQUIZ_KILLS"))
        return std::max(1, std::atoi(v));
    return 30;
}

// Runs `child` in a forked process and kills it after a random delay below
// `window`; returns true when the kill landed before the child finished.
template<typename Fn>
bool run_and_kill(Fn child, std::chrono::microseconds delay)
{
    pid_t pid = ::fork();
    if (pid == 0) {
        child();
        ::_exit(0);
    }
    std::this_thread::sleep_for(delay);
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFSIGNALED(status);
}

}

TEST(CrashSafety, AKilledPreferencesSaveLeavesTheOldOrTheNewState)
{
    TempDir dir;
    auto file = dir / "prefs.json";
    {
        services::Prefs prefs(file);
        prefs.set_int("levellock", 1);
        prefs.set_int("Coins", 30);
        ASSERT_TRUE(prefs.save());
    }
    std::mt19937 rng(7);
    int landed = 0;
    int const kills = kill_count();
    for (int k = 0; k < kills; ++k) {
        // The child saves state after state: levellock n with Coins 30 + n.
        bool killed = run_and_kill(
            [&] {
                services::Log::set_stderr_enabled(false);
                services::Prefs prefs(file);
                prefs.load();
                for (int n = prefs.get_int("levellock", 1) + 1;; ++n) {
                    prefs.set_int("levellock", n);
                    prefs.set_int("Coins", 30 + n);
                    (void)prefs.save();
                }
            },
            std::chrono::microseconds(std::uniform_int_distribution<int>(200, 6000)(rng)));
        landed += killed;

        services::Log::clear_capture();
        services::Prefs after(file);
        after.load();
        int level = after.get_int("levellock", -1);
        ASSERT_GE(level, 1) << "kill " << k << ": the level record is lost";
        ASSERT_EQ(after.get_int("Coins", -1), 30 + (level == 1 ? 0 : level)) << "kill " << k << ": a torn state";
        ASSERT_FALSE(services::Log::contains("is corrupt")) << "kill " << k;
    }
    EXPECT_EQ(landed, kills) << "every kill should land mid-run";
}

TEST(CrashSafety, AKilledFirstStartLeavesNoDatabaseCopyOrAWholeOne)
{
    auto const game = std::filesystem::path(FOOTQUIZ_BINARY_DIR) / "footquiz";
    auto const shipped = std::filesystem::path(FOOTQUIZ_BINARY_DIR) / "assets" / "dataQ2.db";
    ASSERT_TRUE(services::file_exists(game));
    auto expected = services::SqliteConnection::open(shipped);
    ASSERT_TRUE(expected);
    auto rows = expected.value()->scalar_integer("SELECT COUNT(*) FROM dataQ2");
    ASSERT_TRUE(rows);

    TempDir dir;
    auto data = dir / "data";
    auto first_start = [&] {
        int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, 1);
        ::dup2(null, 2);
        ::execl(game.c_str(), game.c_str(), "--headless", "--frames", "60", "--data-dir", data.c_str(),
            static_cast<char*>(nullptr));
    };
    // Kills are spread over the time a whole first start takes on this
    // machine now, so that they land before, during and after the copy.
    auto began = std::chrono::steady_clock::now();
    pid_t pid = ::fork();
    if (pid == 0) {
        first_start();
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the game does not start";
    auto whole_run = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - began);
    std::mt19937 rng(11);
    int whole = 0, absent = 0;
    int const kills = kill_count();
    for (int k = 0; k < kills; ++k) {
        std::error_code ec;
        std::filesystem::remove(data / "dataQ2.db", ec);
        run_and_kill(first_start,
            std::chrono::microseconds(std::uniform_int_distribution<long>(0, static_cast<long>(whole_run.count()))(rng)));

        auto copy = data / "dataQ2.db";
        if (!services::file_exists(copy)) {
            ++absent;
            continue;
        }
        auto opened = services::SqliteConnection::open(copy);
        ASSERT_TRUE(opened) << "kill " << k << ": " << opened.error();
        auto count = opened.value()->scalar_integer("SELECT COUNT(*) FROM dataQ2");
        ASSERT_TRUE(count) << "kill " << k << ": the copy is not a whole database: " << count.error();
        ASSERT_EQ(count.value(), rows.value()) << "kill " << k;
        ++whole;
    }
    // How the kills fell varies with the machine's load; the rule above is
    // what must hold for every one of them.
    std::printf("%d kills: %d left no copy, %d a whole one\n", kills, absent, whole);

    // The next start copies again and goes on.
    std::error_code ec;
    std::filesystem::remove(data / "dataQ2.db", ec);
}
