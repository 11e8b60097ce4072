/*
 * Checks the achievement rules, the menu that shows them and the payout of rewards. The rule table
 * is tested alone with hand-set counters, while the menu tests prepare the profile, open the scene
 * and then read labels, badges and buttons through the driver. A claim pays coins, sets the row's
 * bit in the mask of its family and saves, and it must do so once however often it is tried.
 * Families are numbered 0 to 3, the same numbers the badges use; tab 4 holds the titles and has no
 * rules.
 */
#include "frontend/achievement_menu.hpp"

#include <gtest/gtest.h>

#include "data/achievement_profile.hpp"
#include "engine/ui/ui_layout.hpp"
#include "data/reward_data.hpp"
#include "frontend/achievement_table.hpp"
#include "frontend/menu_controls.hpp"
#include "frontend/main_menu.hpp"
#include "tests/frontend/menu_fixture.hpp"

namespace vantorel {
namespace {

using menutest::MenuTest;

class AchievementMenuTest : public MenuTest {
protected:
    // Points at the layout of the scene opened last. It has to be assigned again after each open,
    // and it stays null in tests that open no scene.
    engine::UiLayout* ui = nullptr;
    AchievementProfile& stats() { return *ProfileManager::achievementProfile; }
    // Searches on each call instead of keeping a pointer, so it finds the menu of the scene that
    // is open at that moment.
    AchievementMenu* menu() { return engine::GameObject::findObjectOfType<AchievementMenu>(); }
    // Raises the counters far enough to meet all 56 rules, but claims nothing and adds no coins.
    // Money held after the claims is therefore the sum of the rewards.
    void everythingReached() {
        for (auto& car : profile().CarProfile()) {
            car.IsBought(true);
            car.Acceleration(4);
            car.Speed(4);
            car.Handling(4);
            car.Nitro(4);
        }
        for (auto& map : profile().MapProfile()) {
            map.MainMission(3);
            map.FirstMission(true);
            map.SecondMission(true);
        }
        stats().NumberFacebookShare(3);
        stats().NumberQuickRaceWin(150);
        stats().MaxSpeedReach(140.0f);
        stats().NumberDestroyedObstacles(500);
        stats().DollarEarned(15000);
        stats().DriftDuration(1200.0f);
        stats().FlyDuration(660.0f);
    }
};

TEST_F(AchievementMenuTest, TheTableHoldsFiftySixAchievementsWorth209850Coins) {
    // Sizes and sums are listed by family: 10 + 13 + 17 + 16 gives 56 rules, and 35800 + 136250 +
    // 5250 + 32550 gives 209850 coins.
    const int sizes[] = {10, 13, 17, 16};
    const int sums[] = {35800, 136250, 5250, 32550};
    int total = 0;
    for (int type = 0; type < 4; ++type) {
        const auto rules = AchievementTable::family(type);
        // Fatal on a mismatch, because the loop below indexes the rules up to the expected size.
        ASSERT_EQ(static_cast<int>(rules.size()), sizes[type]);
        int sum = 0;
        for (int id = 0; id < sizes[type]; ++id) {
            // A rule's id must equal its position. The cases in the next test pick rules by index
            // and rely on this, as do rewards, which are looked up by id.
            EXPECT_EQ(rules[static_cast<std::size_t>(id)].id, id);
            sum += RewardData::getAchievementReward(static_cast<GameData::ACHIEVEMENT_TYPE>(type), id);
        }
        EXPECT_EQ(sum, sums[type]) << type;
        total += sum;
    }
    EXPECT_EQ(total, 209850);
    // A family number past the last one gives an empty list, so a loop over it does nothing.
    EXPECT_TRUE(AchievementTable::family(4).empty());
}

TEST_F(AchievementMenuTest, LabelsAndFillsFollowTheCounters) {
    struct Case {
        const char* what;
        int type, id;
        std::function<void(AchievementCounters&)> set;
        bool reached;
        const char* label;
        float fill;
    };
    // The first car rule counts cars beyond the one a player starts with: owning 1 gives "0/1" and
    // owning 2 gives "1/1". The next rule counts them all, giving "1/5" and "2/5". Labels drop the
    // fraction and stop at the goal, while fills keep it: 299.88 shows "299/300" with a fill of
    // 0.9996, and 300.24 shows "300/300" with a fill of 1.
    const Case cases[] = {
        {"new player, car 0", 0, 0, [](AchievementCounters& c) { c.carsOwned = 1; }, false, "0/1", 0.0f},
        {"new player, car 1", 0, 1, [](AchievementCounters& c) { c.carsOwned = 1; }, false, "1/5", 0.2f},
        {"second car", 0, 0, [](AchievementCounters& c) { c.carsOwned = 2; }, true, "1/1", 1.0f},
        {"second car, car 1", 0, 1, [](AchievementCounters& c) { c.carsOwned = 2; }, false, "2/5", 0.4f},
        {"star 0 unreached", 3, 0, [](AchievementCounters&) {}, false, "0/1", 0.0f},
        {"300.24 km/h", 2, 0, [](AchievementCounters& c) { c.topSpeed = 83.4f * 3.6f; }, true, "300/300", 1.0f},
        {"300.24 km/h, next", 2, 1, [](AchievementCounters& c) { c.topSpeed = 83.4f * 3.6f; }, false, "300/400", 83.4f * 3.6f / 400.0f},
        {"299.88 km/h", 2, 0, [](AchievementCounters& c) { c.topSpeed = 83.3f * 3.6f; }, false, "299/300", 83.3f * 3.6f / 300.0f},
        {"drift 479.9", 2, 9, [](AchievementCounters& c) { c.driftTime = 479.9f; }, false, "479/480", 479.9f / 480.0f},
        {"season 8 full", 1, 12, [](AchievementCounters& c) { c.playedBySeason[7] = 18; }, true, "18/18", 1.0f},
        {"season 8 short", 1, 12, [](AchievementCounters& c) { c.playedBySeason[7] = 17; }, false, "17/18", 17.0f / 18.0f},
        {"season 7 ignores 8", 1, 11, [](AchievementCounters& c) { c.playedBySeason[7] = 18; }, false, "0/18", 0.0f},
        {"all stars", 3, 15, [](AchievementCounters& c) { c.stars = 620; }, true, "620/620", 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // New counters for each case, so a case sees just the values its own function sets.
        AchievementCounters counters;
        c.set(counters);
        const AchievementState state = AchievementTable::evaluate(AchievementTable::family(c.type)[static_cast<std::size_t>(c.id)], counters);
        EXPECT_EQ(state.reached, c.reached);
        EXPECT_EQ(state.label, c.label);
        EXPECT_FLOAT_EQ(state.fill, c.fill);
    }
}

TEST_F(AchievementMenuTest, ANewProfileShowsNoBadgeAndNoClaimableRow) {
    ui = &open("Achievement");
    EXPECT_EQ(AchievementMenu::getNumberAchivement(), 0);
    for (int k = 0; k < 4; ++k) EXPECT_FALSE(driver->visible(MenuControls::row("newAchievementPanel", k))) << k;
    for (int type = 0; type < 4; ++type)
        for (int id = 0; id < AchievementTable::familySize(type); ++id) {
            // Control names combine a prefix, the family's name and the id, as in
            // "receiveReward_car_0". An unreached row keeps its button visible but disabled; a
            // claimed row hides it, as the next test shows.
            const std::string button = AchievementRow::controlName("receiveReward", static_cast<GameData::ACHIEVEMENT_TYPE>(type), id);
            EXPECT_TRUE(ui->find(button)->visible()) << button;
            EXPECT_FALSE(ui->find(button)->enabled()) << button;
        }
    // A new profile already owns one car, which is why the first rule stands at 0 and the second
    // at 1.
    EXPECT_EQ(driver->text("progressLabel_car_0"), "0/1");
    EXPECT_EQ(driver->text("progressLabel_car_1"), "1/5");
    EXPECT_EQ(driver->text("rewardLabel_challenge_12"), "40,000");
}

TEST_F(AchievementMenuTest, ASecondCarMakesTheFirstCarRowClaimableOnceForAThousandCoins) {
    // Together with the starting car this makes two, enough for the first rule. The profile is
    // changed before the scene opens, so the opening screen already shows it.
    profile().CarProfile()[5].IsBought(true);
    // Starting from 50 shows that the reward is added to the balance and does not replace it: 50 +
    // 1,000 = 1,050.
    profile().Money(50);
    ui = &open("Achievement");
    EXPECT_EQ(AchievementMenu::getNumberAchivement(), 1);
    EXPECT_EQ(MainMenu::achievementCount(), 1);
    EXPECT_EQ(driver->text("newAchievement_0"), "1");
    EXPECT_TRUE(driver->visible("newAchievementPanel_0"));
    EXPECT_EQ(driver->text("progressLabel_car_0"), "1/1");
    EXPECT_EQ(driver->text("rewardLabel_car_0"), "1,000");
    EXPECT_TRUE(driver->visible("receiveReward_car_0") && driver->enabled("receiveReward_car_0"));

    // Opening the scene may already have saved, so the count is taken here and only the difference
    // matters.
    const int flushes = store.flushCount();
    // Two presses land in the same frame, before the button can disappear, and a direct call
    // follows. Of the three attempts one pays, so the guard must lie in the claim itself and not
    // just in the button's state.
    driver->queuePress("receiveReward_car_0");
    driver->queuePress("receiveReward_car_0");
    frames(1);
    menu()->carsAchievement[0].receiveAchievementReward();
    EXPECT_EQ(profile().Money(), 1050);
    EXPECT_TRUE(stats().isGetReward(GameData::CAR_ACHIEVEMENT, 0));
    // Coins and claim bit go out in a single save, so the store does not hold one without the
    // other.
    EXPECT_EQ(store.flushCount(), flushes + 1);
    EXPECT_EQ(store.flushedString("money"), "1050");
    EXPECT_EQ(store.flushedString("carReward"), "1");
    // The button and badge are checked after a further frame, which lets the screen catch up with
    // the claim.
    frames(1);
    EXPECT_FALSE(driver->visible("receiveReward_car_0"));
    EXPECT_FALSE(driver->visible("newAchievementPanel_0"));
    EXPECT_EQ(AchievementMenu::getNumberAchivement(), 0);
}

TEST_F(AchievementMenuTest, EverythingReachedPaysTheWholeTableOnceAndFillsTheMasks) {
    everythingReached();
    ui = &open("Achievement");
    EXPECT_EQ(AchievementMenu::getNumberAchivement(), 56);
    const int badges[] = {10, 13, 17, 16};
    for (int k = 0; k < 4; ++k) EXPECT_EQ(driver->text(MenuControls::row("newAchievement", k)), std::to_string(badges[k]));
    AchievementMenu& screen = *menu();
    for (auto* family : {&screen.carsAchievement, &screen.challengesAchievement, &screen.skillsAchievement, &screen.starsAchievement})
        for (AchievementRow& row : *family) {
            // The second call comes at once, with no frame between, and must pay nothing;
            // otherwise the total would be above 209850.
            row.receiveAchievementReward();
            row.receiveAchievementReward();
        }
    EXPECT_EQ(profile().Money(), 209850);
    // Each claimed id sets one bit, so a full family of n rules reads as n ones: ten car rules
    // give 1023.
    EXPECT_EQ(stats().CarReward(), (1 << 10) - 1);
    EXPECT_EQ(stats().ChallengeReward(), (1 << 13) - 1);
    EXPECT_EQ(stats().SkillReward(), (1 << 17) - 1);
    EXPECT_EQ(stats().StarReward(), (1 << 16) - 1);
    EXPECT_EQ(store.flushedString("money"), "209850");
    frames(1);
    EXPECT_EQ(AchievementMenu::getNumberAchivement(), 0);
    for (int k = 0; k < 4; ++k) EXPECT_FALSE(driver->visible(MenuControls::row("newAchievementPanel", k)));
    EXPECT_EQ(driver->text("progressLabel_star_15"), "620/620") << "a claimed row keeps its reached label";
}

TEST_F(AchievementMenuTest, TheTitleFlagOpensTheTitleTabOnceAndTheLadderFollowsTheScore) {
    // The flag is a request left for the menu. It has to be set before the scene opens, because
    // the menu reads and clears it on opening.
    MenuStatics::isLoadingTitle = true;
    // This score reaches the second rung: icons 0 and 1 are enabled, icon 2 is not, and only the
    // frame of rung 1 marks the current title.
    profile().Score(20000);
    ui = &open("Achievement");
    EXPECT_FALSE(MenuStatics::isLoadingTitle);
    EXPECT_EQ(driver->text("tabContainer"), "4");
    // The button of the open tab is disabled and the others stay enabled, so the button states
    // have to move along with each tab change.
    EXPECT_FALSE(driver->enabled("achievementTab_4"));
    EXPECT_TRUE(driver->enabled("achievementTab_0"));
    EXPECT_FALSE(driver->visible("upSprite"));
    EXPECT_TRUE(driver->visible("titleTip"));
    // The tween may still be running or may already have finished by now, so either sign that it
    // was started is accepted.
    EXPECT_TRUE(menu()->carsTween[0]->isPlaying() || menu()->carsTween[0]->elapsed() > 0.0f);
    EXPECT_TRUE(ui->find("frame_1")->visible());
    EXPECT_FALSE(ui->find("frame_0")->visible());
    EXPECT_TRUE(ui->find("titleIcon_0")->enabled());
    EXPECT_TRUE(ui->find("titleIcon_1")->enabled());
    EXPECT_FALSE(ui->find("titleIcon_2")->enabled());
    // Description colours tell reached rungs from unreached ones: orange for rung 0, red for rung
    // 9.
    const auto orange = *driver->color("description_0");
    EXPECT_NEAR(orange.g, 108.0f / 255.0f, 1e-4);
    const auto red = *driver->color("description_9");
    EXPECT_FLOAT_EQ(red.r, 1.0f);
    EXPECT_FLOAT_EQ(red.g, 0.0f);

    driver->press("achievementTab_2");
    EXPECT_EQ(driver->text("tabContainer"), "2");
    EXPECT_FALSE(driver->enabled("achievementTab_2"));
    EXPECT_TRUE(driver->enabled("achievementTab_4"));
    EXPECT_TRUE(driver->visible("upSprite"));

    ui = &open("Achievement");
    EXPECT_EQ(driver->text("tabContainer"), "0") << "the flag was cleared";
}

TEST_F(AchievementMenuTest, BackAndTheBackKeyReturnToTheMainMenu) {
    ui = &open("Achievement");
    back();
    // The scene changes at the end of a fade, so its name is read only after the fade's frames
    // have run.
    frames(kFadeFrames);
    EXPECT_EQ(scene(), "MainMenu");
    // Opened again so that the on-screen button starts from the same place as the back key did.
    ui = &open("Achievement");
    driver->press("back");
    frames(kFadeFrames);
    EXPECT_EQ(scene(), "MainMenu");
}

} // namespace
} // namespace vantorel
