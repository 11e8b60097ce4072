/*
 * Checks how gifts become claimable, pay and count towards the main menu's badge. Race gifts
 * depend on stored counters, purchase gifts on stored flags, and page gifts on statics of GiftMenu
 * that record a page having opened. A claim marks the gift as received in the daily bonus profile,
 * and getNumberGift() falls accordingly. Most presses go through reveal(), since the list is
 * longer than its view.
 */
#include "frontend/gift_menu.hpp"

#include <algorithm>

#include <gtest/gtest.h>

#include "data/achievement_profile.hpp"
#include "data/daily_bonus_profile.hpp"
#include "engine/ui/scroll_panel.hpp"
#include "tests/frontend/menu_fixture.hpp"

namespace vantorel {
namespace {

using menutest::MenuTest;

class GiftMenuTest : public MenuTest {
protected:
    // The record of visited pages is static and outlives a screen, so it is cleared on both sides
    // of a test.
    GiftMenuTest() { GiftMenu::resetForTests(); }
    ~GiftMenuTest() override { GiftMenu::resetForTests(); }

    DailyBonusProfile& bonus() { return *ProfileManager::dailyBonusProfile; }
    AchievementProfile& counters() { return *ProfileManager::achievementProfile; }

    // Scrolls the gift list so that the named control's row is in view.
    void reveal(const std::string& name) {
        // Climbs from the control to the ancestor that is a direct child of the list, as that
        // row's y is the offset to scroll to. The offset is capped at the end of the list, where
        // the last rows cannot reach the top. An unknown name ends the loop at null and fails the
        // assertion.
        auto& list = driver_layout().bind<engine::ScrollPanel>("giftList");
        engine::Control* c = driver_layout().find(name);
        while (c && c->parent() != &list) c = c->parent();
        ASSERT_NE(c, nullptr) << name;
        list.setScrollPosition({0.0f, std::min(c->position().y, list.maxScroll().y)});
    }
    // The assertion in reveal() leaves only reveal() itself, so the press is still tried
    // afterwards. The result is false when the button cannot be pressed, for example when it is
    // disabled.
    bool press(const std::string& name) {
        reveal(name);
        return driver->press(name);
    }
    // Looks up the root on every call, so it follows the screen that is open now.
    engine::UiLayout& driver_layout() { return engine::GameObject::findObjectOfType<engine::UiRoot>()->layout(); }
};

TEST_F(GiftMenuTest, AFreshProfileHasNothingToClaim) {
    open("GiftMenu");
    // Labels 0 to 5 belong to the race gifts 11 to 16, so the label index is the gift id less 11.
    for (int i = 0; i < 6; ++i) EXPECT_EQ(driver->text("giftQuestLabel_" + std::to_string(i)), "0/10");
    for (int id : {0, 3, 4, 11, 12, 13, 14, 15, 16}) EXPECT_FALSE(driver->enabled("receiveRewardButton_" + std::to_string(id))) << id;
    for (int id : {5, 6, 7}) {
        EXPECT_TRUE(driver->visible("receiveRewardButton_" + std::to_string(id))) << id;
        EXPECT_FALSE(driver->enabled("receiveRewardButton_" + std::to_string(id))) << id;
    }
    EXPECT_FALSE(driver->visible("giftPanel_1"));
    EXPECT_FALSE(driver->visible("giftPanel_2"));
    EXPECT_EQ(GiftMenu::getNumberGift(), 0);
}

TEST_F(GiftMenuTest, TenRacesOfAKindPayTheirGiftOnce) {
    struct Case {
        int id;
        // A pointer to member lets one loop body set a different counter of the profile in each
        // case.
        int AchievementProfile::*counter;
    };
    const Case cases[] = {{11, &AchievementProfile::numberPlayCareer},    {12, &AchievementProfile::numberPlayClassic},
                          {13, &AchievementProfile::numberPlayTimeTrial}, {14, &AchievementProfile::numberPlayElimination},
                          {15, &AchievementProfile::numberPlayCheckPoint}, {16, &AchievementProfile::numberPlayMultiplayer}};
    int money = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // Counters from earlier cases stay at 12, but their gifts are already received, which is
        // why the count below is 1 in every pass.
        counters().*c.counter = 12;
        const std::string button = "receiveRewardButton_" + std::to_string(c.id);
        open("GiftMenu");
        EXPECT_EQ(driver->text("giftQuestLabel_" + std::to_string(c.id - 11)), "12/10");
        EXPECT_EQ(GiftMenu::getNumberGift(), 1);
        EXPECT_TRUE(driver->enabled(button));
        const int flushes = store.flushCount();
        reveal(button);
        // Two presses queued for one frame and a third after it must pay 3000 once, with one
        // flush. The total grows by 3000 a case, up to 18000 after the six.
        driver->queuePress(button);
        driver->queuePress(button);
        frames(1);
        driver->press(button);
        money += 3000;
        EXPECT_EQ(profile().Money(), money);
        EXPECT_EQ(store.flushCount(), flushes + 1);
        EXPECT_EQ(store.flushedString("money"), std::to_string(money));
        EXPECT_TRUE(bonus().isReceiveGift(c.id));
        EXPECT_FALSE(driver->visible("giftPanel_" + std::to_string(c.id)));
        EXPECT_EQ(GiftMenu::getNumberGift(), 0);
    }
}

TEST_F(GiftMenuTest, TheMainMenusBadgeCountsTheGiftsToClaim) {
    // Exactly 10 races is enough. With 11 in another mode and the first cash flag, that makes
    // three gifts.
    counters().numberPlayClassic = 10;
    counters().numberPlayCheckPoint = 11;
    bonus().FirstCash(true);
    open("MainMenu");
    EXPECT_TRUE(driver->visible("giftFrame"));
    EXPECT_EQ(driver->text("giftNumber"), "3");
}

TEST_F(GiftMenuTest, APageGiftOpensThePageThenPaysThenOpensThePageAgain) {
    open("GiftMenu");
    // The first press opens the page and pays nothing; it merely makes gift 6 claimable, which the
    // button shows a frame later.
    ASSERT_TRUE(press("watchTrailerZDV"));
    ASSERT_EQ(urls.urls().size(), 1u);
    EXPECT_EQ(urls.urls().back(), GiftMenu::kTrailerZDVPage);
    EXPECT_EQ(profile().Money(), 0);
    frames(1);
    EXPECT_TRUE(driver->enabled("receiveRewardButton_6"));
    EXPECT_EQ(GiftMenu::getNumberGift(), 1);

    reveal("receiveRewardButton_6");
    // The second queued press finds the gift already received, so it neither pays again nor opens
    // the page.
    driver->queuePress("receiveRewardButton_6");
    driver->queuePress("receiveRewardButton_6");
    frames(1);
    EXPECT_EQ(profile().Money(), 500);
    EXPECT_EQ(urls.urls().size(), 1u) << "the paying press opens nothing";
    EXPECT_EQ(store.flushedString("money"), "500");
    EXPECT_FALSE(driver->visible("receiveRewardButton_6"));
    // Unlike a race gift, a page gift keeps its panel after paying, so the page can still be
    // visited.
    EXPECT_TRUE(driver->visible("giftPanel_6"));

    ASSERT_TRUE(press("watchTrailerZDV"));
    EXPECT_EQ(urls.urls().size(), 2u);
    EXPECT_EQ(profile().Money(), 500);
    EXPECT_EQ(GiftMenu::getNumberGift(), 0);
}

TEST_F(GiftMenuTest, APageThatDidNotOpenEarnsNothing) {
    engine::UrlOpener::inject([](const std::string&) { return false; });
    open("GiftMenu");
    // The flag is set only when the opener reports success. Pressing twice shows that a failed
    // first attempt does not turn the second press into a claim.
    ASSERT_TRUE(press("visitFanPage"));
    ASSERT_TRUE(press("visitFanPage"));
    EXPECT_EQ(profile().Money(), 0);
    EXPECT_FALSE(GiftMenu::isVisitFanpage);
    EXPECT_EQ(GiftMenu::getNumberGift(), 0);
}

TEST_F(GiftMenuTest, TheFirstPurchaseGiftsPayWhenTheStoreHoldsTheirFlag) {
    bonus().FirstCash(true);
    bonus().FirstMoney(true);
    // Both flags are set, but gift 4 is marked as received beforehand, so its panel is hidden and
    // gift 3 alone is counted.
    bonus().receiveGift(4);
    open("GiftMenu");
    EXPECT_TRUE(driver->enabled("receiveRewardButton_3"));
    EXPECT_FALSE(driver->visible("giftPanel_4")) << "already received";
    EXPECT_EQ(GiftMenu::getNumberGift(), 1);
    ASSERT_TRUE(press("receiveRewardButton_3"));
    // The second press has to be refused, leaving the 5000 coins paid once.
    EXPECT_FALSE(press("receiveRewardButton_3"));
    EXPECT_EQ(profile().Money(), 5000);
    EXPECT_EQ(GiftMenu::getNumberGift(), 0);
}

TEST_F(GiftMenuTest, TheDailyTabShowsTheStripAndAFirstVisitStartsTheStreak) {
    open("GiftMenu");
    // Opening the gift screen is enough to start a streak that stood at 0; this is why the strip
    // below lights day 1 and not day 2.
    EXPECT_EQ(bonus().NumberLogin(), 1);
    EXPECT_TRUE(driver->visible("earnCoin"));
    EXPECT_FALSE(driver->visible("dailyPanel"));
    // The button of the tab on show is disabled, and switching tabs swaps which panel is visible.
    EXPECT_FALSE(driver->enabled("btnEarnCoin"));
    ASSERT_TRUE(driver->press("btnDaily"));
    EXPECT_TRUE(driver->visible("dailyPanel"));
    EXPECT_FALSE(driver->visible("earnCoin"));
    EXPECT_TRUE(driver->enabled("dayImageList_0"));
    EXPECT_FALSE(driver->enabled("dayImageList_1"));
    EXPECT_EQ(driver->text("dailyRewardLabel_0"), "500\ncoins");
    EXPECT_EQ(driver->text("dailyRewardLabel_6"), "Reward\nX2");
    ASSERT_TRUE(driver->press("btnEarnCoin"));
    EXPECT_TRUE(driver->visible("earnCoin"));

    ASSERT_TRUE(press("rateGame"));
    EXPECT_EQ(urls.urls().back(), "market://details?id=com.tarquell.mossvane");
    ASSERT_TRUE(driver->press("Back"));
    frames(kFadeFrames);
    EXPECT_EQ(scene(), "MainMenu");
}

TEST_F(GiftMenuTest, ALinkNothingCanOpenIsToldOnTheScreenForAWhileAndEarnsNoGift) {
    engine::UrlOpener::inject([](const std::string&) { return false; }); // no xdg-open
    profile().PlayerName("Ace");
    profile().IsHasName(true);
    const std::pair<const char*, const char*> links[] = {
        {"GiftMenu", "rateGame"}, {"GiftMenu", "watchTrailerZDV"}, {"MainMenu", "moreGamesOnClick"},
        {"MainMenu", "moreGames_1"}, {"MainMenu", "moreGames_2"}};
    for (const auto& [screen, button] : links) {
        SCOPED_TRACE(button);
        open(screen);
        EXPECT_FALSE(driver->visible("linkNotice"));
        // The gift screen's buttons may need scrolling into view, while the main menu's can be
        // pressed directly. Making a std::string compares the text; two char pointers would
        // compare addresses.
        ASSERT_TRUE(std::string(screen) == "GiftMenu" ? press(button) : driver->press(button));
        frames(1);
        EXPECT_TRUE(driver->visible("linkNotice"));
        // The division is cut to whole frames, so two more are added to carry the wait past the
        // end of the notice.
        frames(static_cast<int>(BaseHeaderMenu::kLinkNoticeSeconds / kFrame) + 2);
        EXPECT_FALSE(driver->visible("linkNotice"));
    }
    EXPECT_EQ(GiftMenu::getNumberGift(), 0) << "a page that never opened earns nothing";
    engine::UrlOpener::inject({});
}

} // namespace
} // namespace vantorel
