#include <gtest/gtest.h>

#include "tests/frontend/player_screen_fixture.hpp"

namespace vantorel {
namespace {

using menutest::PlayerScreenTest;

// Every player screen is reached from the main menu the way a player reaches it, and leads back.
class PlayerRoutesTest : public PlayerScreenTest {
protected:
    PlayerRoutesTest() {
        profile().IsHasName(true);
        profile().PlayerName("Ace");
    }
    void go(const std::string& button, const std::string& to) {
        SCOPED_TRACE(button);
        ASSERT_TRUE(driver->press(button)) << button << " on " << scene();
        frames(kFadeFrames);
        ASSERT_EQ(scene(), to);
        follow(); // the screen the load built, without building it again
    }
};

TEST_F(PlayerRoutesTest, FromTheMainMenuToEveryPlayerScreenAndBack) {
    profile().VipLevel(3);
    show("MainMenu");
    go("achievementOnClick", "Achievement");
    go("back", "MainMenu");
    go("titleOnClick", "Achievement");
    EXPECT_EQ(driver->text("tabContainer"), "4");
    go("editUserInfo", "UserInfo");
    go("ChangeAvatarOnClick", "Avatar");
    go("Back", "UserInfo");
    go("ChangeNational", "National");
    go("Back", "UserInfo");
    go("RankingOnClick", "RankingMenu");
    go("back", "MainMenu");
    go("rankingOnClick", "RankingMenu");
    go("back", "MainMenu");
    go("multiplayerOnClick", "ChooseOnlineMode");
    go("chooseWifiMode", "WifiGameMenu");
    go("back", "ChooseOnlineMode");
    go("chooseInternetMode", "InternetGameMenu");
    go("editUserInfo", "UserInfo");
    go("BackOnClick", "MainMenu");
    // A new profile has offers: the main menu's teaser opens them.
    ASSERT_TRUE(driver->visible("offerPanel"));
    go("offerPanel", "OfferMenu");
    go("back", "MainMenu");
}

} // namespace
} // namespace vantorel
