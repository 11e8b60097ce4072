/*
 * Sets up the three quests of the profile, opens the quest screen and reads back its rows, claim
 * buttons and countdown. Row 0 shows the daily quest, row 1 the VIP quest and row 2 the random
 * one. Claiming is tested through queued presses and by calling the handler directly, and the
 * result is checked in the profile as well as in the flushed store. The manual clock makes the
 * countdown exact.
 */
#include "frontend/quest_menu.hpp"

#include <gtest/gtest.h>

#include "data/quest_profile.hpp"
#include "engine/ui/ui_layout.hpp"
#include "tests/frontend/menu_fixture.hpp"

namespace vantorel {
namespace {

using menutest::MenuTest;

class QuestMenuTest : public MenuTest {
protected:
    QuestProfile& quests() { return *ProfileManager::questProfile; }
    // Overwrites the whole quest and saves it. A quest is unclaimed unless receive is given.
    static void set(QuestProfileItem& quest, int id, int progress, int aim, int money, int cash, bool receive = false) {
        quest.data = QuestProfileData{id, progress, aim, money, cash, receive};
        quest.save();
    }
};

TEST_F(QuestMenuTest, EachKindHasItsText) {
    // The aim is 45 in all cases. Kinds outside 0 to 7 get a fixed text that ignores the aim,
    // which is why 8 and -1 read 120 seconds.
    const std::pair<int, const char*> cases[] = {
        {0, "Fly for 45 seconds"},  {1, "Use nitro for 45 seconds"}, {2, "Go shortcut 45 times"}, {3, "Drift for 45 seconds"},
        {4, "Earn 45 coins"},       {5, "Earn 45 nitro"},            {6, "Reach 45 km/h"},        {7, "Destroy 45 obstacles"},
        {8, "Fly 120 seconds"},     {-1, "Fly 120 seconds"},
    };
    for (const auto& [id, text] : cases) EXPECT_EQ(QuestMenu::getQuestContent(QuestProfileData{id, 0, 45, 0, 0, false}), text) << id;
}

TEST_F(QuestMenuTest, RowsShowProgressRewardAndTheStateOfTheirClaimButton) {
    set(quests().dailyQuest, 2, 45, 45, 2500, 1);
    set(quests().vipQuest, 3, 12, 40, 5000, 6);
    set(quests().randomQuest, 9, 60, 60, 1200, 2, /*receive=*/true);
    open("QuestMenu");
    EXPECT_EQ(driver->text("questContent_0"), "Go shortcut 45 times");
    EXPECT_EQ(driver->text("questProgressLabel_0"), "45/45");
    EXPECT_FLOAT_EQ(*driver->fill("questProgress_0"), 1.0f);
    EXPECT_EQ(driver->text("moneyReward_0"), "2500");
    EXPECT_EQ(driver->text("cashReward_0"), "1");
    EXPECT_TRUE(driver->visible("receiveButton_0") && driver->enabled("receiveButton_0"));

    EXPECT_EQ(driver->text("questProgressLabel_1"), "12/40");
    // The bar is progress divided by aim: 12 / 40 = 0.3.
    EXPECT_FLOAT_EQ(*driver->fill("questProgress_1"), 0.3f);
    EXPECT_TRUE(driver->visible("receiveButton_1"));
    // An unfinished quest keeps its button in view but disabled; a claimed one, as in row 2, loses
    // it.
    EXPECT_FALSE(driver->enabled("receiveButton_1"));

    EXPECT_EQ(driver->text("questContent_2"), "Fly 120 seconds");
    EXPECT_FALSE(driver->visible("receiveButton_2")) << "a claimed quest's button is gone";
}

TEST_F(QuestMenuTest, AFinishedQuestPaysOnceHowEverOftenItsButtonIsPressed) {
    set(quests().dailyQuest, 2, 45, 45, 2500, 1);
    profile().Money(100);
    profile().Diamond(3);
    open("QuestMenu");
    // Opening the screen may flush too, so the count is taken afterwards and compared as a
    // difference.
    const int flushes = store.flushCount();
    // Two presses wait for the same frame and a third follows after it. One payment gives 100 +
    // 2500 = 2600 money and 3 + 1 = 4 diamonds.
    driver->queuePress("receiveButton_0");
    driver->queuePress("receiveButton_0");
    frames(1);
    driver->press("receiveButton_0");
    EXPECT_EQ(profile().Money(), 2600);
    EXPECT_EQ(profile().Diamond(), 4);
    EXPECT_TRUE(quests().dailyQuest.data.receive);
    // Reward and claimed flag reach the store in a single flush, so a stop between two writes
    // cannot leave the money paid and the quest still open.
    EXPECT_EQ(store.flushCount(), flushes + 1);
    EXPECT_EQ(store.flushedString("money"), "2600");
    EXPECT_NE(store.flushedString("dailyQuest")->find("\"receive\":true"), std::string::npos);
    EXPECT_FALSE(driver->visible("receiveButton_0"));
}

TEST_F(QuestMenuTest, AnUnfinishedQuestIsNotPaidEvenWhenItsHandlerIsCalled) {
    set(quests().randomQuest, 4, 12, 40, 3000, 2);
    open("QuestMenu");
    auto* menu = engine::GameObject::findObjectOfType<QuestMenu>();
    ASSERT_NE(menu, nullptr);
    // Calling the handler goes round the disabled button, so the handler itself has to see that 12
    // of 40 is not finished.
    menu->receiveRandom();
    EXPECT_EQ(profile().Money(), 0);
    EXPECT_FALSE(quests().randomQuest.data.receive);
}

TEST_F(QuestMenuTest, TheCountdownRunsToTheNextGenerationAndPastIt) {
    clock.set(engine::DateTime::fromCivil(2024, 3, 10, 9, 0, 0));
    // The next generation is 24 hours after the last, at 10:00 on 10 March, which is one hour
    // after the clock's 9:00.
    quests().LastGenQuest(engine::DateTime::fromCivil(2024, 3, 9, 10, 0, 0));
    open("QuestMenu");
    EXPECT_EQ(driver->text("questRemainingTime"), "Remaining Time: 0d 1h 0m 0s");
    clock.set(engine::DateTime::fromCivil(2024, 3, 10, 10, 5, 0));
    frames(1);
    // Five minutes past the time, the countdown goes on below zero, and the sign stands at the
    // minutes because the hours are still 0.
    EXPECT_EQ(driver->text("questRemainingTime"), "Remaining Time: 0d 0h -5m 0s");
}

TEST_F(QuestMenuTest, OnlyAPlayerWithoutVipSeesTheDimmedVipRowAndItsButton) {
    auto& layout = open("QuestMenu");
    EXPECT_FLOAT_EQ(layout.find("vipQuest")->opacity(), 0.5f);
    EXPECT_TRUE(driver->visible("vipButton"));

    profile().VipLevel(2);
    // The screen is built anew for the changed VIP level, and the row is looked up in the new
    // layout because the first one went with its scene.
    auto& vipLayout = open("QuestMenu");
    EXPECT_FLOAT_EQ(vipLayout.find("vipQuest")->opacity(), 1.0f);
    EXPECT_FALSE(driver->visible("vipButton"));
}

TEST_F(QuestMenuTest, TheBackKeyLeavesWithoutRefreshingTheRows) {
    set(quests().dailyQuest, 0, 5, 45, 2500, 1);
    open("QuestMenu");
    // The key is worked by hand instead of with back(), because the quest has to change between
    // press and release. The frame of the release leaves the screen before the rows are read
    // again, so the label still says 5/45.
    keys->keyDown(engine::KeyCode::Escape);
    frames(1);
    set(quests().dailyQuest, 0, 6, 45, 2500, 1);
    keys->keyUp(engine::KeyCode::Escape);
    frames(1);
    EXPECT_EQ(driver->text("questProgressLabel_0"), "5/45");
    frames(kFadeFrames);
    EXPECT_EQ(scene(), "MainMenu");
}

} // namespace
} // namespace vantorel
