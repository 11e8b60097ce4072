/*
 * Exercises the main menu as a hub: registering a name, switching panels, the back key, the score
 * title, badges, timed teasers and the buttons that lead to other scenes. Tests prepare the
 * profile and the other stored data, open the menu, then press controls and run frames. Scene
 * changes go through a fader that takes one request at a time, so a test waits kFadeFrames for
 * each change. The clock, store and URL opener come from the fixture, which lets tests move time
 * and read what was saved or opened.
 */
#include "frontend/main_menu.hpp"

#include <gtest/gtest.h>

#include "data/event_profile.hpp"
#include "data/offer_profile.hpp"
#include "engine/core/log.hpp"
#include "engine/ui/text_box.hpp"
#include "frontend/level_panel.hpp"
#include "tests/frontend/menu_fixture.hpp"

namespace vantorel {
namespace {

using menutest::MenuTest;

class MainMenuTest : public MenuTest {
protected:
    // The two badge counters are static functions that a test may replace. They are emptied here
    // so that a test's lambda does not supply counts to later tests.
    ~MainMenuTest() override {
        MainMenu::achievementCount = {};
        MainMenu::giftCount = {};
    }
    // Takes the menu past the registration dialog, which would otherwise cover the career panel.
    // Profile values that a test needs at start-up have to be set before this call.
    void openRegistered() {
        profile().PlayerName("Ace");
        profile().IsHasName(true);
        open("MainMenu");
    }
    // Looks the menu up on each call; after another open(), call this again instead of keeping the
    // earlier reference.
    MainMenu& menu() { return *engine::GameObject::findObjectOfType<MainMenu>(); }
};

// A name is refused when it is empty, blank, or equal to the placeholder once outer whitespace and
// letter case are ignored: "  pLaYeR nAmE" with a trailing tab still counts as "Player Name". The
// trimming serves the check alone.
TEST_F(MainMenuTest, ANewPlayerRegistersANameBeforeAnythingElse) {
    open("MainMenu");
    EXPECT_TRUE(driver->visible("RegisterModeDialog"));
    EXPECT_FALSE(driver->visible("careerPanel"));
    back();
    EXPECT_FALSE(driver->visible("ConfirmDialog")) << "the back key waits for the name";

    struct Case { const char* typed; bool accepted; };
    const Case cases[] = {{"", false}, {"    ", false}, {"Player Name", false}, {"  pLaYeR nAmE\t", false}, {" Ace ", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("'") + c.typed + "'");
        driver->setText("txtName", c.typed);
        engine::LogCapture log;
        ASSERT_TRUE(driver->press("RegisterOnClick"));
        EXPECT_TRUE(log.contains("Opa!!!!"));
        EXPECT_EQ(driver->visible("checkNameDialog"), !c.accepted);
        EXPECT_EQ(driver->visible("RegisterModeDialog"), !c.accepted);
        EXPECT_EQ(profile().IsHasName(), c.accepted);
        if (!c.accepted) {
            // The warning has to be closed before the next case, or the accepted name would still
            // find it on screen.
            ASSERT_TRUE(driver->press("closeCheckNameDialog"));
        }
    }
    // Stored as typed, spaces and all, and made durable at once.
    EXPECT_EQ(store.flushedString("playerName"), " Ace ");
    EXPECT_EQ(store.flushedString("isHasName"), "1");
    EXPECT_EQ(driver->text("playerNameLabel"), " Ace ");
    EXPECT_TRUE(driver->visible("careerPanel"));
    // The button of the panel being shown is disabled, so a disabled btnCarrer means that the
    // career panel is the current one.
    EXPECT_FALSE(driver->enabled("btnCarrer"));
}

// The back key has an order of precedence: an open settings dialog is closed first, without
// raising the quit prompt. With no settings open, each press turns the prompt on or off.
TEST_F(MainMenuTest, BackKeyClosesTheSettingsOrTogglesTheQuitPrompt) {
    openRegistered();
    ASSERT_TRUE(driver->press("btnSetting"));
    EXPECT_TRUE(driver->visible("SettingDialog"));
    EXPECT_FALSE(driver->visible("careerPanel"));
    EXPECT_FALSE(driver->enabled("btnSetting"));
    EXPECT_TRUE(driver->enabled("btnCarrer"));
    back();
    EXPECT_FALSE(driver->visible("SettingDialog"));
    EXPECT_TRUE(driver->visible("careerPanel"));
    EXPECT_FALSE(driver->visible("ConfirmDialog"));
    EXPECT_TRUE(driver->enabled("btnSetting"));
    back();
    EXPECT_TRUE(driver->visible("ConfirmDialog"));
    back();
    EXPECT_FALSE(driver->visible("ConfirmDialog"));
    // Opens the prompt a second time, so that its cancel button can be tested as well as the key.
    back();
    ASSERT_TRUE(driver->press("cancelQuit"));
    EXPECT_FALSE(driver->visible("ConfirmDialog"));
}

TEST_F(MainMenuTest, TheSettingsXGoesBackToTheCareerPanelAsTheBackKeyDoes) {
    openRegistered();
    ASSERT_TRUE(driver->press("btnSetting"));
    ASSERT_TRUE(driver->press("closeSettings"));
    EXPECT_FALSE(driver->visible("SettingDialog"));
    EXPECT_TRUE(driver->visible("careerPanel")) << "the hub's middle is never left empty";
    EXPECT_FALSE(driver->enabled("btnCarrer"));
    EXPECT_TRUE(driver->enabled("btnSetting"));
}

// The bar is the score divided by the next title's threshold: 20000 of 50000 gives 0.4. A
// threshold belongs to the title it opens, so exactly 20000 is already Amateur. The highest title
// has no next one and measures against its own, giving a full bar.
TEST_F(MainMenuTest, TheTitleBlockFollowsTheScore) {
    struct Case { int score; const char* title; float progress; const char* text; const char* picture; };
    for (const Case c : {Case{0, "Beginner", 0.0f, "0/20000", "menu_title_0"}, Case{20000, "Amateur", 0.4f, "20000/50000", "menu_title_1"},
                         Case{16000000, "Overlord", 1.0f, "16000000/16000000", "menu_title_9"}}) {
        SCOPED_TRACE(c.score);
        profile().Score(c.score);
        openRegistered();
        EXPECT_EQ(driver->text("titleLabel"), c.title);
        EXPECT_FLOAT_EQ(*driver->fill("titleProgress"), c.progress);
        EXPECT_EQ(driver->text("titleScore"), c.text);
        EXPECT_EQ(driver->text("titleIcon"), c.picture);
    }
}

TEST_F(MainMenuTest, BadgesShowTheirCountsAndHideAtZero) {
    // A counter returning 0 hides its frame entirely; one returning 12 shows the frame with that
    // number.
    MainMenu::achievementCount = [] { return 0; };
    MainMenu::giftCount = [] { return 12; };
    openRegistered();
    EXPECT_FALSE(driver->visible("achivementFrame"));
    EXPECT_TRUE(driver->visible("giftFrame"));
    EXPECT_EQ(driver->text("giftNumber"), "12");
    EXPECT_TRUE(driver->visible("questFrame"));
    EXPECT_EQ(driver->text("questNumber"), "3"); // three fresh quests
}

TEST_F(MainMenuTest, TeasersCountDownToTheirEnds) {
    // Start and end dates are built from the fixture's clock, so the expected countdown does not
    // depend on the real time of day.
    const engine::DateTime now = clock.now();
    ProfileManager::eventProfile->eventProfileList = {
        {1, 0, now.toText(), now.addDays(1).addHours(2).addMinutes(3).addSeconds(59).toText()}};
    ProfileManager::eventProfile->saveEventProfileData();
    // Three offers, so that none is added; every pick is the same car.
    ProfileManager::offerProfile->offerProfileList.assign(3, {GameData::PAGANI_ZONDA, now.toText(), "not a date"});
    ProfileManager::offerProfile->saveOfferProfileData();
    openRegistered();
    EXPECT_EQ(driver->text("eventTime"), "") << "no countdown before the teaser's wait";
    EXPECT_TRUE(driver->visible("offerImage_1"));
    EXPECT_FALSE(driver->visible("offerTime")) << "an unreadable end hides the offer's countdown";
    // Long enough to outlast the teaser's loading wait, during which the countdown stays blank.
    frames(95);
    EXPECT_FALSE(driver->visible("loadingEvent"));
    EXPECT_EQ(driver->text("mapLabel"), "Wonderful Taj Mahal");
    EXPECT_TRUE(driver->visible("mapEvent_1")); // INDIA
    EXPECT_FALSE(driver->visible("mapEvent_0"));
    EXPECT_EQ(driver->text("eventTime"), "1d 2h 3m"); // seconds are not shown
    // Two days on lies past the end, which was one day and about two hours away. The text goes
    // blank in the next frame instead of counting below zero.
    clock.set(now.addDays(2));
    frames(1);
    EXPECT_EQ(driver->text("eventTime"), "");
}

// Picture 0 is shared: it belongs to the BUGATTI_VEYRON, and the AUDI_R8 and the unknown car
// number 99 get it too.
TEST_F(MainMenuTest, OfferPicturesByCar) {
    struct Case { int car; int image; };
    for (const Case c : {Case{GameData::BUGATTI_VEYRON, 0}, Case{GameData::PAGANI_ZONDA, 1}, Case{GameData::LAMBORGHINI_VENENO, 2},
                         Case{GameData::LAMBORGHINI_LP560, 3}, Case{GameData::LAMBORGHINI_SESTO_ELEMENTO, 4},
                         Case{GameData::MERCEDES_BENZ_SLS, 5}, Case{GameData::PORSCHE_911, 6}, Case{GameData::FERRARI_458_ITALIA, 7},
                         Case{GameData::MASERATI_GRAN_TURISMO, 8}, Case{GameData::FERRARI_FXX, 9}, Case{GameData::AUDI_R8, 0},
                         Case{99, 0}})
        EXPECT_EQ(MainMenu::offerImageIndex(c.car), c.image) << c.car;
}

// A flag set beside a scene request follows the request: a dropped shop or title request leaves
// its flag alone, so the next race's garage is not stuck browsing.
TEST_F(MainMenuTest, FlagsAreSetOnlyWhenTheFaderTookTheRequest) {
    openRegistered();
    auto& m = menu();
    // The first request starts the fade, so the shop and title requests after it are dropped. Both
    // flags must stay false and the first scene must still be reached.
    m.quickRaceOnClick();
    m.ShopOnClick();
    m.titleOnClick();
    EXPECT_FALSE(MenuStatics::isLoadingShop);
    EXPECT_FALSE(MenuStatics::isLoadingTitle);
    frames(kFadeFrames);
    EXPECT_EQ(scene(), "QuickRace");

    // The other half of the rule: with no fade running, the shop request is accepted and its flag
    // is set.
    open("MainMenu");
    menu().ShopOnClick();
    EXPECT_TRUE(MenuStatics::isLoadingShop);
    frames(kFadeFrames);
    EXPECT_EQ(scene(), "CarShop");
}

TEST_F(MainMenuTest, HubButtonsLeadToTheirScreens) {
    struct Case { const char* button; const char* scene; };
    const Case cases[] = {{"quickRaceOnClick", "QuickRace"}, {"multiplayerOnClick", "ChooseOnlineMode"}, {"rankingOnClick", "RankingMenu"},
                          {"questOnClick", "QuestMenu"},     {"giftOnClick", "GiftMenu"},             {"eventOnClick", "EventMenu"},
                          {"achievementOnClick", "Achievement"}, {"titleOnClick", "Achievement"},     {"offerPanel", "OfferMenu"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // Starts with another scene's name, so that the check below proves the offer panel wrote
        // MainMenu itself.
        MenuStatics::offerPreviousLevel = "CarShop";
        openRegistered();
        ASSERT_TRUE(driver->press(c.button));
        if (std::string(c.button) == "offerPanel") {
            EXPECT_EQ(MenuStatics::offerPreviousLevel, "MainMenu");
        }
        frames(kFadeFrames);
        EXPECT_EQ(scene(), c.scene);
    }
    openRegistered();
    engine::LogCapture log;
    ASSERT_TRUE(driver->press("moreGamesOnClick"));
    ASSERT_TRUE(driver->press("moreGames_2"));
    EXPECT_TRUE(log.contains("MainMenu.moreGamesOnClick"));
    // The whole list is compared, so both the order of the two addresses and the absence of
    // further ones are checked.
    EXPECT_EQ(urls.urls(), (std::vector<std::string>{"market://details?id=com.tarquell.mossvane",
                                                    "tizenstore://ProductDetail/com.pelmora.boulderhorn"}));
}

// These are effects of opening the menu, not of a button. The loading flag is set to false first,
// so finding it true shows that start-up set it.
TEST_F(MainMenuTest, StartUpExpiresVipAndMarksTheLoadSceneForTheGarage) {
    LevelLoader::isLoading = false;
    profile().VipLevel(1);
    // Dates the purchase 72 hours back, which is long enough for VIP level 1 to run out and drop
    // to 0.
    profile().LastBuyVip(clock.now().addHours(-72));
    openRegistered();
    EXPECT_EQ(profile().VipLevel(), 0);
    EXPECT_TRUE(LevelLoader::isLoading);
    EXPECT_TRUE(GameData::isSinglePlayer);
    EXPECT_EQ(ProfileManager::eventProfile->getNumberUnfinishedEvent(), 3);
}

// The road from a new profile into the garage, as the command line's script drives it.
TEST_F(MainMenuTest, FromRegistrationThroughLoadToTheGarage) {
    open("MainMenu");
    driver->setText("txtName", "Ace");
    ASSERT_TRUE(driver->press("RegisterOnClick"));
    frames(5);
    // Capturing starts after registration. Load is a passing stop that scene() no longer shows at
    // the end, so the log is what proves the road went through it.
    engine::LogCapture log;
    ASSERT_TRUE(driver->press("playButton"));
    frames(2 * kFadeFrames);
    EXPECT_EQ(scene(), "CarShop");
    EXPECT_TRUE(log.contains("scene: Load"));
    EXPECT_EQ(profile().PlayerName(), "Ace");
    // No level was picked by hand; the chooser's opening level 0 is still stored, both as the
    // selected level and as season 1's last choice.
    EXPECT_EQ(store.getString("selectedLevel"), "0");
    EXPECT_EQ(store.getString("lastSelected_0"), "0");
    EXPECT_EQ(GameData::level, 0);
    EXPECT_EQ(GameData::selectedMap, GameData::USA);
    EXPECT_EQ(GameData::selectedMode, GameData::CLASSIC);
    EXPECT_EQ(GameData::numberRaces, 1);
    EXPECT_EQ(GameData::numberPlayers, 6);
    EXPECT_FALSE(MenuStatics::isLoadingShop);
}

} // namespace
} // namespace vantorel
