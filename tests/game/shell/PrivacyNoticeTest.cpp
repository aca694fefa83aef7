#include "ShellFixture.h"

#include "game/shell/PrivacyPolicylink.h"
#include "services/Prefs.h"
#include "services/RecordingPlatform.h"

#include <gtest/gtest.h>

using shell_test::Game;

TEST(PrivacyNotice, ShownOnceAndMarkedTheMomentItIsShown)
{
    Game game;
    game.load("menu");
    EXPECT_TRUE(game.at("privacy").shown()) << "first start";
    // On disk already: a player who quits now does not see it again.
    services::Prefs reread(game.prefs().file());
    reread.load();
    EXPECT_EQ(reread.get_int("HasShownPanel", 0), 1);

    // Leaving without closing it.
    game.load("menu");
    EXPECT_FALSE(game.at("privacy").shown());
}

TEST(PrivacyNotice, OpensThePolicyAndCloses)
{
    Game game;
    game.load("menu");
    game.tap("privacy/open-policy");
    ASSERT_EQ(game.services().platform().opened_urls().size(), 1u);
    EXPECT_EQ(game.services().platform().opened_urls()[0], game::PrivacyPolicylink::default_policy_url);
    EXPECT_TRUE(std::string(game::PrivacyPolicylink::default_policy_url).starts_with("https://"));
    EXPECT_TRUE(game.at("privacy").shown()) << "opening the policy leaves the notice up";
    game.tap("privacy/close");
    EXPECT_FALSE(game.at("privacy").shown());
}

TEST(PrivacyNotice, ErasingAllDataShowsItAgainInTheLightLook)
{
    Game game;
    game.prefs().set_int("HasShownPanel", 1);
    game.prefs().set_int("DarkMode", 1);
    game.load("menu");
    EXPECT_FALSE(game.at("privacy").shown());
    EXPECT_TRUE(game.at("theme/imgDARK").shown());

    game.tap("main/reset");
    game.tap("confirm/card/erase");
    game.frame(); // the fresh menu
    EXPECT_TRUE(game.at("privacy").shown());
    EXPECT_TRUE(game.at("theme/imgLGIT").shown());
    EXPECT_FALSE(game.at("theme/imgDARK").shown());
    EXPECT_EQ(game.prefs().get_int("HasShownPanel", 0), 1);
}
