/*
 * Walks the garage, booster and payment screens by pressing buttons and running frames, and checks
 * the static flags that pass from one scene to the next. Those flags decide whether the garage
 * allows a race and where the payment screen goes back to. A driver is bound to one screen, so
 * after a press that changes scene the tests call run(), which advances the frames and binds a new
 * driver.
 */
#include "shop/power_up_menu.hpp"

#include <gtest/gtest.h>

#include "data/lobby_names.hpp"
#include "data/offer_profile.hpp"
#include "engine/core/log.hpp"
#include "engine/ui/scroll_panel.hpp"
#include "shop/shop_catalog.hpp"
#include "tests/frontend/menu_fixture.hpp"

namespace vantorel {
namespace {

using menutest::MenuTest;

class RaceTripTest : public MenuTest {
protected:
    // The driver follows the screen a scene change has brought up.
    void follow() {
        // Dropped first, so a failed search leaves null for the assertion below instead of a
        // driver for the old screen.
        driver.reset();
        for (auto* root : engine::GameObject::findObjectsOfType<engine::UiRoot>())
            if (root->layout().name() == scene()) driver = std::make_unique<engine::UiDriver>(*root);
        ASSERT_TRUE(driver) << scene();
    }
    // The count must cover the whole scene change: with too few frames the driver binds to the old
    // screen again.
    void run(int count) {
        frames(count);
        follow();
    }
};

TEST_F(RaceTripTest, ACareerTripReachesTheGarageWithRaceOnAndTheBoosterScreenLoadsTheMap) {
    LevelLoader::isLoading = true; // as the career's play button leaves it
    GameData::selectedMap = GameData::BRAZIL;
    open("Load");
    // Load moves on to the garage without a press, hence a longer wait than the two fades after a
    // button.
    run(kFadeFrames * 3);
    ASSERT_EQ(scene(), "CarShop");
    EXPECT_TRUE(driver->enabled("Button Race"));
    EXPECT_FALSE(LevelLoader::isLoading);
    ASSERT_TRUE(driver->press("Button Race"));
    run(kFadeFrames * 2);
    ASSERT_EQ(scene(), "PowerUpMenu");
    EXPECT_FALSE(MenuStatics::isLoadingShop); // cleared when the garage was left
    // A plain load: the screen is gone within the frame of the press.
    ASSERT_TRUE(driver->queuePress("play"));
    frames(2);
    driver.reset();
    // The loader's target is already the map, while the running scene is still the Loading screen
    // in between.
    EXPECT_EQ(SceneLoader::scene, GameData::getMapPath(GameData::BRAZIL));
    EXPECT_EQ(scene(), "Loading");
}

TEST_F(RaceTripTest, BrowsingKeepsRaceOffAndPaymentNeverLeavesALaterTripBrowsing) {
    MenuStatics::isLoadingShop = true; // the main menu's shop button
    open("CarShop");
    frames(1);
    EXPECT_FALSE(driver->enabled("Button Race"));
    // Garage -> payment -> back: a browse again, as intended.
    ASSERT_TRUE(driver->press("addMoney"));
    run(kFadeFrames * 2);
    ASSERT_EQ(scene(), "PaymentMenu");
    // The flag is off while the payment screen is up, so going back has to set it again for the
    // garage to open with Race disabled.
    EXPECT_FALSE(MenuStatics::isLoadingShop);
    ASSERT_TRUE(driver->press("back"));
    run(kFadeFrames * 2);
    ASSERT_EQ(scene(), "CarShop");
    EXPECT_FALSE(driver->enabled("Button Race"));
    // Main menu -> payment -> back, then a race trip: Race is on.
    MenuStatics::isLoadingShop = false;
    // Set by hand because open() jumps straight to the screen, with no button to record where it
    // came from.
    MenuStatics::paymentPreviousLevel = "MainMenu";
    open("PaymentMenu");
    ASSERT_TRUE(driver->press("back"));
    run(kFadeFrames * 2);
    // If this return set the flag, the race trip below would find Race disabled.
    EXPECT_FALSE(MenuStatics::isLoadingShop);
    LevelLoader::isLoading = true;
    open("Load");
    run(kFadeFrames * 3);
    ASSERT_EQ(scene(), "CarShop");
    EXPECT_TRUE(driver->enabled("Button Race"));
}

TEST_F(RaceTripTest, BoostersArePaidOnceWholeAndShortCoinsLeadToThePayment) {
    LobbyNames::fakePlayerName = {"a", "b"};
    // The first booster costs 6000, which leaves 2999, one short of the second's 3000.
    profile().Money(6000 + 2999);
    open("PowerUpMenu");
    EXPECT_TRUE(LobbyNames::fakePlayerName.empty());
    // Both presses wait for the same frame, so the second meets a booster that the first has just
    // bought.
    ASSERT_TRUE(driver->queuePress("selectDoubleNitro"));
    ASSERT_TRUE(driver->queuePress("selectDoubleNitro"));
    frames(1);
    EXPECT_EQ(profile().Money(), 2999);
    EXPECT_TRUE(profile().isPowerUpBought(0));
    EXPECT_TRUE(GameData::IsDoubleNitro());
    // Looks at the flushed value, not the profile in memory. A key that was not flushed reads as
    // "" and fails the comparison.
    EXPECT_EQ(store.flushedString(std::string(UserProfile::MONEY)).value_or(""), "2999");
    EXPECT_FALSE(driver->enabled("powerUp_0"));
    EXPECT_FALSE(driver->visible("powerUpMoneyLabel_0"));
    EXPECT_FALSE(driver->visible("powerUpCoin_0")) << "no bare coin on the owned card";
    EXPECT_EQ(driver->text("selectDoubleNitro"), "OWNED");
    // One coin short of "double reward": the payment screen's coin tab, nothing charged.
    ASSERT_TRUE(driver->press("selectDoubleReward"));
    run(kFadeFrames * 2);
    EXPECT_EQ(scene(), "PaymentMenu");
    EXPECT_EQ(profile().Money(), 2999);
    EXPECT_FALSE(profile().isPowerUpBought(1));
    EXPECT_EQ(MenuStatics::paymentPreviousLevel, "PowerUpMenu");
    // The next visit shows the bought card as owned.
    GameData::resetForTests();
    open("PowerUpMenu");
    // The reset cleared GameData, so this must have been restored from the saved purchase when the
    // screen opened.
    EXPECT_TRUE(GameData::IsDoubleNitro());
    EXPECT_FALSE(driver->enabled("selectDoubleNitro"));
    // The arrows turn the pages both ways.
    ASSERT_TRUE(driver->press("leftButtonClick"));
    // Enough frames for the scroll to come to rest, as the positions are compared exactly.
    frames(20);
    EXPECT_EQ(engine::GameObject::findObjectOfType<PowerUpMenu>()->scrollPanel->scrollPosition().x, 760.0f);
    ASSERT_TRUE(driver->press("rightButtonClick"));
    frames(20);
    EXPECT_EQ(engine::GameObject::findObjectOfType<PowerUpMenu>()->scrollPanel->scrollPosition().x, 0.0f);
}

TEST_F(RaceTripTest, VipIsBoughtWithCoinsOnceAndPacksGrantNothing) {
    GameData::buyType = 2;
    profile().Money(49999);
    open("PaymentMenu");
    // The tab in front has its own button disabled, so enabled() tells which tab is showing.
    EXPECT_FALSE(driver->enabled("buyVIPClick"));
    EXPECT_TRUE(driver->enabled("buyCoin"));
    ASSERT_TRUE(driver->press("vip_1"));
    EXPECT_EQ(profile().VipLevel(), 0);
    EXPECT_EQ(profile().Money(), 49999);
    EXPECT_FALSE(driver->enabled("buyCoin")); // the coin tab came to the front
    // Enough for two more purchases at 50000 after the first, so a double charge would show as
    // 50000 left instead of 100000.
    profile().Money(50000 + 100000);
    ASSERT_TRUE(driver->press("buyVIPClick"));
    ASSERT_TRUE(driver->queuePress("vip_1"));
    ASSERT_TRUE(driver->queuePress("vip_1"));
    frames(1);
    EXPECT_EQ(profile().VipLevel(), 1);
    EXPECT_EQ(profile().Money(), 100000);
    EXPECT_EQ(store.flushedString(std::string(UserProfile::VIP_LEVEL)).value_or(""), "1");
    frames(1);
    EXPECT_FALSE(driver->enabled("vip_1"));
    EXPECT_FALSE(driver->visible("priceButton_0"));
    // VIP 1 lasts 72 hours.
    clock.advanceHours(71);
    profile().checkVIP();
    EXPECT_EQ(profile().VipLevel(), 1);
    // 71 + 2 = 73 hours, just past the 72.
    clock.advanceHours(2);
    profile().checkVIP();
    EXPECT_EQ(profile().VipLevel(), 0);

    engine::LogCapture log;
    const int coins = profile().Money(), cash = profile().Diamond();
    ASSERT_TRUE(driver->press("buyCoin"));
    for (int n = 1; n <= 6; ++n) ASSERT_TRUE(driver->press("coinPack_" + std::to_string(n)));
    ASSERT_TRUE(driver->press("buyDiamond"));
    for (int n = 1; n <= 6; ++n) ASSERT_TRUE(driver->press("cashPack_" + std::to_string(n)));
    EXPECT_EQ(profile().Money(), coins);
    EXPECT_EQ(profile().Diamond(), cash);
    for (int n = 1; n <= 6; ++n) {
        // The log lines show that the presses reached their packs; without them, unchanged
        // balances would prove little.
        EXPECT_TRUE(log.contains("coin_" + std::to_string(n))) << n;
        EXPECT_TRUE(log.contains("cash_" + std::to_string(n))) << n;
    }
}


TEST_F(RaceTripTest, TheOfferButtonShowsWhileBrowsingWithOffersAndLeavesARaceTripAtOnce) {
    open("CarShop");
    EXPECT_FALSE(driver->visible("Button Special")); // no offers
    ProfileManager::offerProfile->generateOfferData();
    ASSERT_FALSE(ProfileManager::offerProfile->offerProfileList.empty());
    open("CarShop"); // a race trip: the garage left before cleared the browsing flag
    EXPECT_FALSE(driver->visible("Button Special"));
    open("QuickRace");
    // Set after the move to QuickRace, because leaving the garage clears it.
    MenuStatics::isLoadingShop = true;
    open("CarShop");
    frames(1);
    EXPECT_TRUE(driver->visible("Button Special"));
    ASSERT_TRUE(driver->press("Button Special"));
    // The return scene is already recorded here, before the test runs another frame.
    EXPECT_EQ(MenuStatics::offerPreviousLevel, "CarShop");
}

} // namespace
} // namespace vantorel
