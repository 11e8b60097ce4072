/*
 * Walks the multiplayer screens: the mode choice, the online and local lobbies, and the bet rooms.
 * Tests start from a screen with show(), press buttons, let the fade finish and then read the
 * scene name, the labels and the GameData and MenuStatics values the screen wrote. Those values
 * are statics, so tests plant leftovers in them first to see what entering a screen resets and
 * what it keeps.
 */
#include <gtest/gtest.h>

#include "data/lobby_names.hpp"
#include "frontend/bet_menu.hpp"
#include "frontend/internet_game_menu.hpp"
#include "frontend/menu_controls.hpp"
#include "frontend/wifi_game_menu.hpp"
#include "tests/frontend/player_screen_fixture.hpp"

namespace vantorel {
namespace {

using menutest::PlayerScreenTest;

class LobbyTest : public PlayerScreenTest {
protected:
    // The invented names live in static storage, so they are cleared before and after each test;
    // otherwise one test's opponents would show up in the next.
    LobbyTest() { LobbyNames::resetForTests(); }
    ~LobbyTest() override { LobbyNames::resetForTests(); }
    // Presses a button and waits out the fade, so scene() names the new screen afterwards. A
    // failed ASSERT returns from this helper alone; the calling test runs on.
    void go(const char* button) {
        ASSERT_TRUE(driver->press(button)) << button;
        frames(kFadeFrames);
    }
};

TEST_F(LobbyTest, TheOnlineLobbyInventsSixOpponentsAndOnlyTheHeaderLeadsOut) {
    // Leftovers from earlier play. Entering the online lobby must clear the invitation and set
    // level and event to -1, but keep the bet, which the lobby prints as 20,000.
    MenuStatics::isJoinInvitedRoom = true;
    GameData::level = 12;
    GameData::selectedEvent = 3;
    GameData::betValue = 20000;
    show("ChooseOnlineMode");
    go("chooseInternetMode");
    ASSERT_EQ(scene(), "InternetGameMenu");
    show("InternetGameMenu");
    EXPECT_FALSE(MenuStatics::isJoinInvitedRoom);
    EXPECT_FALSE(GameData::isSinglePlayer);
    EXPECT_FALSE(GameData::isWifiMode);
    EXPECT_EQ(GameData::selectedMode, GameData::CLASSIC);
    EXPECT_EQ(GameData::numberRaces, 2);
    EXPECT_EQ(GameData::level, -1);
    EXPECT_EQ(GameData::selectedEvent, -1);
    EXPECT_EQ(driver->text("betValue"), "20,000");
    for (const char* lobby : {"InternetGameMenu", "WifiGameMenu"}) { // the header the hint points at
        profile().PlayerName("Ace");
        profile().Money(1500);
        show(lobby);
        EXPECT_EQ(driver->text("playerNameLabel"), "Ace") << lobby;
        EXPECT_EQ(driver->text("moneyLabel"), "1,500") << lobby;
    }
    show("InternetGameMenu");
    EXPECT_EQ(InternetGameMenu::fakePlayerName.size(), 6u);
    ASSERT_EQ(InternetGameMenu::fakePlayerAvatar.size(), 6u);
    for (int avatar : InternetGameMenu::fakePlayerAvatar) EXPECT_TRUE(avatar >= 0 && avatar < 70);
    // Still six after another visit, not twelve: the list is replaced, not added to.
    show("InternetGameMenu");
    EXPECT_EQ(LobbyNames::fakePlayerName.size(), 6u) << "a second visit draws six anew";

    // A whole fade's worth of frames passes before the check, so a scene change that the back key
    // had started would be seen.
    back();
    frames(kFadeFrames);
    EXPECT_EQ(scene(), "InternetGameMenu") << "the back key does nothing here";
    go("editUserInfo");
    EXPECT_EQ(scene(), "UserInfo");
    EXPECT_TRUE(http.sent().empty()) << "nothing connects";
}

TEST_F(LobbyTest, TheLocalLobbyPicksAMapThatWrapsAndReadsTheHostHistory) {
    show("ChooseOnlineMode");
    go("chooseWifiMode");
    ASSERT_EQ(scene(), "WifiGameMenu");
    show("WifiGameMenu");
    EXPECT_FALSE(GameData::isSinglePlayer);
    EXPECT_TRUE(GameData::isWifiMode);
    // Exactly one of the eight previews shows, the one whose number equals the selected map.
    for (int m = 0; m < 8; ++m) EXPECT_EQ(find(MenuControls::row("mapPreview", m))->visible(), m == GameData::selectedMap) << m;
    // USA is the last map, 7, and EGYPT the first, 0, so one step on and one step back cross the
    // wrap in both directions.
    GameData::selectedMap = GameData::USA;
    driver->press("nextMap");
    EXPECT_EQ(GameData::selectedMap, GameData::EGYPT);
    EXPECT_TRUE(find("mapPreview_0")->visible());
    EXPECT_FALSE(find("mapPreview_7")->visible());
    driver->press("prevMap");
    EXPECT_EQ(GameData::selectedMap, GameData::USA);

    // A copy, because the profile's list is replaced further down while the old entry 1 is still
    // expected in the host field.
    const auto history = profile().ipHistoryList;
    ASSERT_EQ(history.size(), 4u);
    driver->press("openIPHistory");
    EXPECT_TRUE(driver->visible("ipHistoryPanel"));
    for (int i = 0; i < 4; ++i) EXPECT_EQ(driver->text(MenuControls::row("ipHistoryList", i)), history[static_cast<std::size_t>(i)]);
    driver->press("ipHistoryList_1");
    EXPECT_EQ(driver->text("hostInputField"), history[1]);
    EXPECT_FALSE(driver->visible("ipHistoryPanel"));

    // A history shorter than its buttons: empty texts, and a restore of a missing entry does nothing.
    profile().ipHistoryList = {"10.0.0.9"};
    driver->press("openIPHistory");
    EXPECT_EQ(driver->text("ipHistoryList_0"), "10.0.0.9");
    EXPECT_EQ(driver->text("ipHistoryList_3"), "");
    driver->press("ipHistoryList_3");
    EXPECT_EQ(driver->text("hostInputField"), history[1]);

    back();
    frames(kFadeFrames);
    EXPECT_EQ(scene(), "WifiGameMenu");
    // The back key left the lobby open; the button on the screen with the same name does leave it.
    go("back");
    EXPECT_EQ(scene(), "ChooseOnlineMode");
    EXPECT_TRUE(http.sent().empty());
}

// The player holds exactly the 5000 coins that the second primary room costs, so the balance ends
// at 0 after one charge.
TEST_F(LobbyTest, ABetRoomChargesOncePerEntryAndOnlyWithTheVipItNeeds) {
    GameData::betValue = 777;
    profile().Money(5000);
    show("BetMenu");
    EXPECT_EQ(GameData::betValue, 0);
    // Both presses land in the same frame, before the fade can take the screen away, and the
    // direct call below tries another room during that fade. The bet staying at 5000 shows that
    // the later attempts changed nothing.
    driver->queuePress("joinPrimary_2");
    driver->queuePress("joinPrimary_2");
    frames(1);
    auto* rooms = engine::GameObject::findObjectOfType<BetMenu>();
    rooms->joinPrimary_1();
    EXPECT_EQ(profile().Money(), 0);
    // The charge is already durable while the fade is still running.
    EXPECT_EQ(store.flushedString("money"), "0");
    EXPECT_EQ(GameData::betValue, 5000);
    frames(kFadeFrames);
    ASSERT_EQ(scene(), "InternetGameMenu");
    show("InternetGameMenu");
    EXPECT_EQ(driver->text("betValue"), "5,000");
}

// Two rows lack the VIP level and two lack coins. A VIP shortage sends the player to payment with
// buy type 2, a coin shortage with 0.
TEST_F(LobbyTest, ARoomThePlayerCannotEnterOpensItsDialogAndChargesNothing) {
    struct Case {
        int vip, money;
        const char* room;
        const char* message;
        int buyType;
    };
    const Case cases[] = {
        {1, 1000000, "joinChampion_1", BetMenu::kVipShort, 2},
        {0, 1000000, "joinChampion_2", BetMenu::kVipShort, 2},
        {2, 299999, "joinChampion_1", BetMenu::kCoinsShort, 0},
        {0, 999, "joinPrimary_1", BetMenu::kCoinsShort, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.room);
        profile().VipLevel(c.vip);
        profile().Money(c.money);
        show("BetMenu");
        ASSERT_TRUE(driver->press(c.room));
        EXPECT_TRUE(driver->visible("dialogPanel"));
        EXPECT_EQ(driver->text("dialogMessage"), c.message);
        EXPECT_EQ(profile().Money(), c.money);
        // Time enough for a fade, to show that a refused entry starts none.
        frames(kFadeFrames);
        EXPECT_EQ(scene(), "BetMenu");
        driver->press("noOnClick");
        EXPECT_FALSE(driver->visible("dialogPanel"));
        // The first dialog was declined, so the room is pressed again to reach the dialog's other
        // answer.
        driver->press(c.room);
        go("yesOnClick");
        EXPECT_EQ(scene(), "PaymentMenu");
        EXPECT_EQ(GameData::buyType, c.buyType);
        EXPECT_EQ(MenuStatics::paymentPreviousLevel, "BetMenu");
    }
    // The back key and the quit button are two separate ways out and must lead to the same screen.
    show("BetMenu");
    back();
    frames(kFadeFrames);
    EXPECT_EQ(scene(), "ChooseOnlineMode");
    show("BetMenu");
    go("quit");
    EXPECT_EQ(scene(), "ChooseOnlineMode");
}

} // namespace
} // namespace vantorel
