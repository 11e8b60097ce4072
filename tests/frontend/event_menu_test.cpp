/*
 * Exercises the event list, its prize dialog and the claiming of prizes. A test fills the event
 * profile with events timed against the fake clock, opens the menu, and then moves the clock or
 * edits the list under the open screen to see the rows follow on the next frame. A press on a row
 * leads either to a race, with its settings left in GameData, or to a claim that pays by finishing
 * place and removes the event. Claims are tried against repeated presses and against a list that
 * has changed since the dialog opened.
 */
#include "frontend/event_menu.hpp"

#include <gtest/gtest.h>

#include "data/event_profile.hpp"
#include "engine/ui/scroll_panel.hpp"
#include "tests/frontend/menu_fixture.hpp"

namespace vantorel {
namespace {

using menutest::MenuTest;

class EventMenuTest : public MenuTest {
protected:
    EventProfile& events() { return *ProfileManager::eventProfile; }
    // An event of `id` ending `seconds` from now.
    EventProfileData event(int id, std::int64_t seconds, int finish = 0) {
        // A negative `seconds` gives an event that is already over. `finish` is the player's
        // place, with 0 for none.
        return {id, finish, clock.now().addHours(-12).toText(), clock.now().addSeconds(seconds).toText()};
    }
    void hold(std::vector<EventProfileData> list) {
        events().eventProfileList = std::move(list);
        events().saveEventProfileData();
    }
    // Dereferences the lookup, so the EventMenu screen has to be open.
    EventMenu& menu() { return *engine::GameObject::findObjectOfType<EventMenu>(); }
};

TEST_F(EventMenuTest, RowsShowEachEventsStateAndSpareRowsAreHidden) {
    const std::int64_t span = 86400 + 2 * 3600 + 3 * 60 + 4;
    // Three states side by side: event 5 runs with no place, event 1 is over with place 2, and
    // event 3 still runs with place 1. The place is shown in both of the latter rows, whether or
    // not the event is over.
    hold({event(5, span), event(1, -60, 2), event(3, 90, 1)});
    open("EventMenu");
    EXPECT_EQ(driver->text("eventTitle_0"), "Huge Pyramid");
    EXPECT_EQ(driver->text("eventTime_0"), "1d 2h 3m 4s");
    EXPECT_EQ(driver->text("orderLabel_0"), "");
    EXPECT_TRUE(driver->visible("mapSprite_0_0")) << "Egypt";
    EXPECT_FALSE(driver->visible("mapSprite_0_7"));
    EXPECT_FALSE(driver->visible("claimRewardLabel_0"));

    EXPECT_EQ(driver->text("eventTime_1"), "Completed");
    EXPECT_EQ(driver->text("orderLabel_1"), "2nd");
    EXPECT_TRUE(driver->visible("claimRewardLabel_1"));
    EXPECT_EQ(driver->text("orderLabel_2"), "1st");
    EXPECT_FALSE(driver->visible("eventButton_3"));

    // The unfinished event ends while the screen is open.
    events().eventProfileList[2].finish = 0;
    // Takes event 3 past its 90 seconds. With its place removed it reads "Not joined" and not
    // "Completed", and row 0 drops from 3 to 1 minutes.
    clock.advanceSeconds(120);
    frames(1);
    EXPECT_EQ(driver->text("eventTime_2"), "Not joined");
    EXPECT_EQ(driver->text("orderLabel_2"), "");

    // A row whose end does not read keeps what it showed.
    events().eventProfileList[0].end = "soon";
    // The clock stands still here, so the text kept is the one from the previous frame.
    frames(1);
    EXPECT_EQ(driver->text("eventTime_0"), "1d 2h 1m 4s");
}

TEST_F(EventMenuTest, ARunningEventSetsUpItsRaceAndOpensThePrizeDialog) {
    hold({event(2, 3600)});
    // This and the loading flag below are set to recognisable values first: the mode has to
    // survive the press, while the flag has to be cleared by "race".
    GameData::selectedMode = GameData::TIME_TRIAL;
    MenuStatics::isLoadingShop = true;
    open("EventMenu");
    ASSERT_TRUE(driver->press("eventButton_0"));
    EXPECT_TRUE(GameData::isSinglePlayer);
    EXPECT_EQ(GameData::selectedMap, GameData::VIET_NAM);
    EXPECT_EQ(GameData::numberRaces, 2);
    EXPECT_EQ(GameData::level, -1);
    EXPECT_EQ(GameData::numberPlayers, 6);
    EXPECT_EQ(GameData::selectedEvent, 2);
    EXPECT_EQ(GameData::selectedMode, GameData::TIME_TRIAL) << "the last mode stays";
    EXPECT_TRUE(driver->visible("eventPrizeDialog"));
    EXPECT_EQ(driver->text("eventTitle"), "Welcome to Viet Nam");
    EXPECT_EQ(driver->text("prizeLabel_0"), "1050");
    EXPECT_EQ(driver->text("prizeLabel_2"), "250");
    EXPECT_TRUE(driver->visible("mapEvent_4"));
    EXPECT_EQ(driver->text("eventTime"), "0d 1h 0m 0s");

    // The event had one hour left, so two hours later the open dialog counts to minus one hour.
    clock.advanceHours(2);
    frames(1);
    EXPECT_EQ(driver->text("eventTime"), "0d -1h 0m 0s") << "not clamped";
    // Quitting just hides the dialog and stays on the screen, so the same row can open it again.
    ASSERT_TRUE(driver->press("quit"));
    EXPECT_FALSE(driver->visible("eventPrizeDialog"));
    ASSERT_TRUE(driver->press("eventButton_0"));
    ASSERT_TRUE(driver->press("race"));
    EXPECT_FALSE(MenuStatics::isLoadingShop);
    frames(kFadeFrames);
    EXPECT_EQ(scene(), "CarShop") << "through the loading scene to the garage";
}

TEST_F(EventMenuTest, AFinishedEventPaysItsPlacesPrizeOnceAndGoes) {
    // One event finished in second place, one due to end in 30 seconds with fourth place, and one
    // that keeps running. They are claimed in that order, always through row 0, because a claimed
    // event leaves the list and the rest move up.
    hold({event(0, -60, 2), event(7, 30, 4), event(9, 3600)});
    profile().Money(10);
    open("EventMenu");
    ASSERT_TRUE(driver->press("eventButton_0"));
    EXPECT_TRUE(driver->visible("dialog"));
    EXPECT_EQ(driver->text("dialogMessage"), "You  have  received  1,500  coins");
    const int flushes = store.flushCount();
    // Two presses in one frame, then a press on the closed dialog, then a direct call: the prize
    // has to be paid once through all of them. Money goes from 10 to 1510, and a single flush
    // covers the whole claim.
    driver->queuePress("claimReward");
    driver->queuePress("claimReward");
    frames(1);
    EXPECT_FALSE(driver->press("claimReward"));
    menu().eventDialog.claimReward();
    EXPECT_EQ(profile().Money(), 1510);
    EXPECT_EQ(store.flushCount(), flushes + 1);
    EXPECT_EQ(store.flushedString("money"), "1510");
    ASSERT_EQ(events().eventProfileList.size(), 2u);
    EXPECT_EQ(events().eventProfileList[0].id, 7);

    // The next one, fourth, ends while the screen is open: it goes for nothing; the running one stays.
    clock.advanceSeconds(60);
    frames(1);
    ASSERT_TRUE(driver->press("eventButton_0"));
    EXPECT_EQ(driver->text("dialogMessage"), "You  have  received  0  coins");
    ASSERT_TRUE(driver->press("claimReward"));
    EXPECT_EQ(profile().Money(), 1510);
    ASSERT_EQ(events().eventProfileList.size(), 1u);
    EXPECT_EQ(events().eventProfileList[0].id, 9);
    EXPECT_NE(store.flushedString("eventData")->find("\"id\":9"), std::string::npos);
}

// After the erase, index 0 holds event 3, whose third place is over and could be claimed. Nothing
// may be paid or removed, so the claim has to compare the event's id as well as its remembered
// index.
TEST_F(EventMenuTest, TheClaimActsOnlyOnTheEventItWasOpenedFor) {
    hold({event(0, -60, 1), event(3, -60, 3)});
    open("EventMenu");
    ASSERT_TRUE(driver->press("eventButton_0"));
    // The list changes under the open dialog: index 0 now holds another finished event.
    events().eventProfileList.erase(events().eventProfileList.begin());
    menu().eventDialog.claimReward();
    EXPECT_EQ(profile().Money(), 0);
    ASSERT_EQ(events().eventProfileList.size(), 1u);
    EXPECT_EQ(events().eventProfileList[0].id, 3);

    // Nor on a remembered index past the end.
    ASSERT_TRUE(driver->press("eventButton_0"));
    events().eventProfileList.clear();
    menu().eventDialog.claimReward();
    EXPECT_EQ(profile().Money(), 0);
}

TEST_F(EventMenuTest, AllEighteenEventsHaveARowWithinReach) {
    std::vector<EventProfileData> list;
    // The ids are added in order, so row 17 is event 17. Its end lies 3617 seconds ahead, so
    // pressing it sets up a race and not a claim, even though it has a place.
    for (int id = 0; id < EventProfile::NUMBER_EVENT; ++id) list.push_back(event(id, 3600 + id, id % 3 + 1));
    hold(list);
    auto& layout = open("EventMenu");
    ASSERT_EQ(menu().rows().size(), 18u);
    auto& panel = layout.bind<engine::ScrollPanel>("eventPanel");
    // The last row lies outside the first view; it has to be scrolled in, with a frame to settle,
    // before the press can reach it.
    panel.setScrollPosition(panel.maxScroll());
    frames(1);
    EXPECT_EQ(driver->text("eventTitle_17"), "Enjoy Holidays");
    ASSERT_TRUE(driver->press("eventButton_17"));
    EXPECT_EQ(GameData::selectedEvent, 17);
}

} // namespace
} // namespace vantorel
