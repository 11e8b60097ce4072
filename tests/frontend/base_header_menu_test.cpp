/*
 * Checks the header shared by the menu screens, along with the scene changes, analytics, sounds
 * and invitation toast around it. A typical test sets the profile or the menu statics, opens a
 * scene, presses a button through the driver and runs the fade before reading the new scene's
 * name. The statics outlive a scene and carry return destinations and one-time flags to the next
 * one, so they must be set before the scene that reads them opens. Labels are rewritten when their
 * values change, not on each frame.
 */
#include "frontend/base_header_menu.hpp"

#include <gtest/gtest.h>

#include "engine/audio/audio_source.hpp"
#include "engine/ui/label.hpp"
#include "frontend/main_menu_sound.hpp"
#include "frontend/menu_screen.hpp"
#include "scenes/menu_art.hpp"
#include "tests/frontend/menu_fixture.hpp"

namespace vantorel {
namespace {

using menutest::MenuTest;

class HeaderTest : public MenuTest {
protected:
    // Binds in the layout that is current at the call. The reference belongs to that screen, so it
    // should not be kept across a scene change.
    engine::Label& label(const char* name) {
        return engine::GameObject::findObjectOfType<engine::UiRoot>()->layout().bind<engine::Label>(name);
    }
};

TEST_F(HeaderTest, TheFirstFrameWritesEveryLabelAndLaterOnlyWhatChanged) {
    profile().PlayerName("Turbo");
    open("RankingMenu");
    EXPECT_EQ(driver->text("starLabel"), "0");
    EXPECT_EQ(driver->text("moneyLabel"), "0");
    EXPECT_EQ(driver->text("diamondLabel"), "0");
    EXPECT_EQ(driver->text("playerNameLabel"), "Turbo");

    // The header never writes a dash for these values, so a dash that survives a frame proves the
    // label was left alone.
    for (const char* name : {"starLabel", "moneyLabel", "diamondLabel", "playerNameLabel"}) label(name).setText("-");
    frames(1);
    EXPECT_EQ(driver->text("playerNameLabel"), "-") << "nothing changed, nothing written";

    // A change of money rewrites the player name as well, but not the stars or diamonds, which
    // keep their dashes.
    profile().Money(1234567);
    frames(1);
    EXPECT_EQ(driver->text("moneyLabel"), "1,234,567");
    EXPECT_EQ(driver->text("playerNameLabel"), "Turbo");
    EXPECT_EQ(driver->text("starLabel"), "-");
    EXPECT_EQ(driver->text("diamondLabel"), "-");

    // Stars come from the map results: a main mission at 2 on one map gives a total of 2.
    profile().mapProfile[3].MainMission(2);
    profile().Diamond(12);
    frames(1);
    EXPECT_EQ(driver->text("starLabel"), "2");
    EXPECT_EQ(driver->text("diamondLabel"), "12");
}

TEST_F(HeaderTest, PaymentAndFreeCoinButtonsRememberTheScreenThePlayerCameFrom) {
    struct Case {
        const char* from;
        const char* button;
        int buyType; // -1: untouched
        const char* to;
        std::string payment, freeCoin; // the return scenes afterwards
    };
    // Payment buttons store the current screen as the payment screen's return, and the free-coin
    // button does the same for its own. Pressing a payment button while already on the payment
    // screen keeps the old return, or going back would lead to the same screen.
    const Case cases[] = {
        {"RankingMenu", "addMoney", 0, "PaymentMenu", "RankingMenu", "MainMenu"},
        {"RankingMenu", "addDiamond", 1, "PaymentMenu", "RankingMenu", "MainMenu"},
        {"RankingMenu", "buyVIP", 2, "PaymentMenu", "RankingMenu", "MainMenu"},
        {"RankingMenu", "freeMoney", -1, "FreeCoinScene", "QuestMenu", "RankingMenu"},
        // The payment screen hands its return scene to the free-coin screen as it opens.
        {"PaymentMenu", "addDiamond", 1, "PaymentMenu", "QuestMenu", "QuestMenu"},
        {"PaymentMenu", "freeMoney", -1, "FreeCoinScene", "QuestMenu", "QuestMenu"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " " + c.button);
        // The starting values differ from the expected ones wherever a row should change them, so
        // a button that wrote nothing would fail. For example, "GiftMenu" must become "QuestMenu"
        // when the payment screen opens.
        MenuStatics::paymentPreviousLevel = c.buyType >= 0 && std::string(c.from) == "RankingMenu" ? "MainMenu" : "QuestMenu";
        MenuStatics::freeCoinPreviousLevel = std::string(c.from) == "RankingMenu" ? "MainMenu" : "GiftMenu";
        // The payment buttons write 0, 1 or 2, so a 7 that is still there shows that the free-coin
        // button left the value alone.
        GameData::buyType = 7;
        open(c.from);
        ASSERT_TRUE(driver->press(c.button));
        // The statics are checked before the fade runs, because the press itself must set them;
        // the next screen reads them as it opens.
        EXPECT_EQ(GameData::buyType, c.buyType >= 0 ? c.buyType : 7);
        EXPECT_EQ(MenuStatics::paymentPreviousLevel, c.payment);
        EXPECT_EQ(MenuStatics::freeCoinPreviousLevel, c.freeCoin);
        frames(kFadeFrames);
        EXPECT_EQ(scene(), c.to);
    }
}

TEST_F(HeaderTest, TheCardAndTheInvitationLeadToTheirScreens) {
    open("RankingMenu");
    ASSERT_TRUE(driver->press("editUserInfo"));
    frames(kFadeFrames);
    EXPECT_EQ(scene(), "UserInfo");

    // Looked up after the fade, so this is the header of the user info screen and not that of the
    // screen just left.
    auto* header = engine::GameObject::findObjectOfType<BaseHeaderMenu>();
    ASSERT_NE(header, nullptr);
    header->joinInvitedRoom();
    // The flag is already set when the call returns, so the online menu can find it on arrival.
    EXPECT_TRUE(BaseHeaderMenu::isJoinInvitedRoom);
    frames(kFadeFrames);
    EXPECT_EQ(scene(), "InternetGameMenu");
}

TEST_F(HeaderTest, EnablingAScreenBuildsTheStoresAndSendsItsScreenView) {
    // Drops the stores so that the check below proves that opening a screen builds them.
    ProfileManager::resetForTests();
    // Analytics must be configured before the scene opens, since the screen view is sent during
    // opening.
    GoogleAnalytics::configure(AnalyticsSettings{"https://collect.test", "UA-1", "id", 800, 480});
    open("QuestMenu");
    ASSERT_NE(ProfileManager::userProfile, nullptr);
    ASSERT_EQ(http.sent().size(), 1u);
    // The encoded text reads "QuestMenu,Level:1". The closing ampersand matters: without it, level
    // 10 or 12 would match as well.
    EXPECT_NE(http.last().url.find("&cd=QuestMenu%2CLevel%3A1&"), std::string::npos) << http.last().url;

    // The level sent is the map's index plus one, so progress on map 40 is reported as level 41.
    profile().mapProfile[40].FirstMission(true);
    open("RankingMenu");
    EXPECT_NE(http.last().url.find("&cd=RankingMenu%2CLevel%3A41&"), std::string::npos) << http.last().url;
}

TEST_F(HeaderTest, BackKeyReturnsToTheParentOfEachStandIn) {
    struct Case { const char* scene; const char* parent; };
    // The payment screen takes its parent from this static, so it must be set before the loop
    // opens that screen.
    MenuStatics::paymentPreviousLevel = "QuestMenu";
    for (const Case c : {Case{"PaymentMenu", "QuestMenu"}, Case{"PowerUpMenu", "CarShop"}, Case{"Achievement", "MainMenu"},
                         Case{"ChooseOnlineMode", "MainMenu"}}) {
        SCOPED_TRACE(c.scene);
        open(c.scene);
        back();
        frames(kFadeFrames);
        EXPECT_EQ(scene(), c.parent);
    }
}

TEST_F(HeaderTest, LeavingTheGarageEndsBrowsingAndTheTitleFlagIsTakenOnArrival) {
    MenuStatics::isLoadingShop = true;
    MenuStatics::isLoadingTitle = true;
    open("CarShop");
    // Arriving in the garage leaves the browsing flag set; leaving it is what clears the flag. The
    // title flag works the other way round and is cleared on arrival at the achievements.
    EXPECT_TRUE(MenuStatics::isLoadingShop);
    ASSERT_TRUE(driver->press("Button Back"));
    frames(kFadeFrames);
    EXPECT_NE(scene(), "CarShop");
    EXPECT_FALSE(MenuStatics::isLoadingShop);
    open("Achievement");
    EXPECT_FALSE(MenuStatics::isLoadingTitle);
}

TEST_F(HeaderTest, ClicksReplayFromTheStartAtTheCurrentSoundVolume) {
    open("UserInfo");
    auto* sound = engine::GameObject::findObjectOfType<MainMenuSound>();
    ASSERT_NE(sound, nullptr);
    EXPECT_TRUE(sound->mainMusic->isPlaying());
    EXPECT_FLOAT_EQ(sound->mainMusic->volume(), 1.0f);

    settings().SoundVolume(40.0f);
    sound->ButtonClick();
    // One frame moves the playback position off zero. Without it, a restart could not be told from
    // a sound that had not advanced.
    frames(1);
    const float playedFor = sound->buttonClick->time();
    EXPECT_GT(playedFor, 0.0f);
    // The setting runs to 100 and the source volume to 1, so 25 becomes 0.25. It changes between
    // the two clicks to show that each click reads it anew.
    settings().SoundVolume(25.0f);
    sound->ButtonClick();
    EXPECT_TRUE(sound->buttonClick->isPlaying());
    EXPECT_FLOAT_EQ(sound->buttonClick->time(), 0.0f) << "a second tap restarts the sound";
    EXPECT_FLOAT_EQ(sound->buttonClick->volume(), 0.25f);
    sound->BackSound();
    EXPECT_FLOAT_EQ(sound->backSound->volume(), 0.25f);
}

TEST_F(HeaderTest, StaticsStartAndResetToTheirStartValues) {
    // Every static gets a value other than its start value first, so a reset that skips one of
    // them is noticed.
    MenuStatics::isLoadingShop = MenuStatics::isLoadingTitle = MenuStatics::isJoinInvitedRoom = true;
    MenuStatics::paymentPreviousLevel = MenuStatics::freeCoinPreviousLevel = MenuStatics::offerPreviousLevel = "CarShop";
    MenuStatics::resetForTests();
    EXPECT_FALSE(MenuStatics::isLoadingShop || MenuStatics::isLoadingTitle || BaseHeaderMenu::isJoinInvitedRoom);
    for (const std::string& s : {MenuStatics::paymentPreviousLevel, MenuStatics::freeCoinPreviousLevel, MenuStatics::offerPreviousLevel})
        EXPECT_EQ(s, "MainMenu");
}

} // namespace
} // namespace vantorel

namespace vantorel {
namespace {

// A bare header screen (on a layout that holds the header) that raises the invitation toast, as
// a lobby would.
class ToastScreen : public BaseHeaderMenu {
public:
    void bindControls(engine::UiLayout& layout) { bindHeader(layout); }
    // Runs just the header's refresh, so the toast's timing is tested without any other screen
    // logic.
    void update() override { updateInfo(); }
    using BaseHeaderMenu::showInvite;
};

TEST_F(HeaderTest, TheInvitationToastGoesAfterFifteenSecondsOfRealTime) {
    // The scene is registered inside the test because it exists for this test alone, and it must
    // be known by name before open is called.
    engine::SceneManager::registerScene("ToastTest", [] {
        registerMenuArt();
        MenuScreen::buildWith<ToastScreen>("ToastTest", "QuestMenu");
    });
    open("ToastTest");
    auto* screen = engine::GameObject::findObjectOfType<ToastScreen>();
    EXPECT_FALSE(driver->visible("messageButton"));
    screen->showInvite("Ace invites you");
    EXPECT_TRUE(driver->visible("messageButton"));
    EXPECT_EQ(driver->text("inviteMessage"), "Ace invites you");
    EXPECT_TRUE(screen->messageAnimation->isPlaying());
    // At 30 frames a second this is 14 seconds, and the 60 frames below bring it to 16. The two
    // checks therefore lie on either side of the 15-second limit, with a second to spare each way.
    frames(14 * 30);
    EXPECT_TRUE(driver->visible("messageButton"));
    frames(2 * 30);
    EXPECT_FALSE(driver->visible("messageButton"));
    // Hiding the toast must also stop its animation, or it would go on running unseen.
    EXPECT_FALSE(screen->messageAnimation->isPlaying());
}

} // namespace
} // namespace vantorel
