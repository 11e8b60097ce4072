/*
 * Checks the free coin screen: where its Back leads, what it passes to the payment screen, and the
 * coins for a watched video. The two screens link to each other, and each keeps its own static
 * record of where to return. The tests therefore plant stale values in those records and check
 * that the route just taken wins.
 */
#include "frontend/free_coin.hpp"

#include <gtest/gtest.h>

#include "engine/platform/ad_services.hpp"
#include "tests/frontend/menu_fixture.hpp"

namespace vantorel {
namespace {

using menutest::MenuTest;

class FreeCoinTest : public MenuTest {
protected:
    // The fake service is a member of the fixture, so the destructor uninstalls it before it goes
    // away.
    FreeCoinTest() { engine::AdServices::install(nullptr, &videos); }
    ~FreeCoinTest() override { engine::AdServices::install(nullptr, nullptr); }
    engine::FakeRewardedVideoService videos;
};

TEST_F(FreeCoinTest, AsTheFirstScreenOfARunItBuildsTheStoresAndSendsItsBareName) {
    // With the profiles dropped, opening this screen has to create them, as no earlier screen has
    // done so.
    ProfileManager::resetForTests();
    GoogleAnalytics::configure(AnalyticsSettings{"https://collect.test", "UA-1", "id", 800, 480});
    open("FreeCoinScene");
    ASSERT_NE(ProfileManager::userProfile, nullptr);
    ASSERT_EQ(http.sent().size(), 1u);
    EXPECT_NE(http.last().url.find("&cd=FreeCoinScene&"), std::string::npos) << http.last().url;
    EXPECT_EQ(driver->text("moneyLabel"), "0");
}

TEST_F(FreeCoinTest, BackReturnsWhereThePlayerCameFromAndThePaymentScreenLearnsIt) {
    open("CarShop");
    ASSERT_TRUE(driver->press("freeMoney"));
    frames(kFadeFrames);
    ASSERT_EQ(scene(), "FreeCoinScene");
    EXPECT_EQ(FreeCoin::previousLevel, "CarShop");

    // Buying from here and going back from the payment screen lands in the garage too, whatever
    // the payment screen last returned to.
    MenuStatics::paymentPreviousLevel = "QuestMenu";
    // Opened directly, without a press that sets FreeCoin::previousLevel, so that still says
    // CarShop from the visit above.
    open("FreeCoinScene");
    ASSERT_TRUE(driver->press("addMoney"));
    EXPECT_EQ(MenuStatics::paymentPreviousLevel, "CarShop");
    frames(kFadeFrames);
    ASSERT_EQ(scene(), "PaymentMenu");
    back();
    frames(kFadeFrames);
    EXPECT_EQ(scene(), "CarShop");

    open("FreeCoinScene");
    ASSERT_TRUE(driver->press("back"));
    frames(kFadeFrames);
    EXPECT_EQ(scene(), "CarShop");
}

TEST_F(FreeCoinTest, FromThePaymentScreenBackGoesWhereThePaymentScreenWouldWhateverTheFreeCoinsLastReturnedTo) {
    FreeCoin::previousLevel = "CarShop"; // a stale earlier visit
    open("QuestMenu");
    ASSERT_TRUE(driver->press("addMoney"));
    frames(kFadeFrames);
    ASSERT_EQ(scene(), "PaymentMenu");
    // The payment screen was reached by a press and not by open(), so the driver still belongs to
    // the quest screen's root and has to be rebuilt.
    driver = std::make_unique<engine::UiDriver>(*engine::GameObject::findObjectOfType<engine::UiRoot>());
    ASSERT_TRUE(driver->press("freeMoney"));
    frames(kFadeFrames);
    ASSERT_EQ(scene(), "FreeCoinScene");
    // Not "PaymentMenu": returning there would send the player back and forth between the two
    // screens.
    EXPECT_EQ(FreeCoin::previousLevel, "QuestMenu");
    back(); // the key, as the Back button
    frames(kFadeFrames);
    EXPECT_EQ(scene(), "QuestMenu");
}

TEST_F(FreeCoinTest, AWatchedVideoPaysItsCoinsOnceThroughTheRewardedVideo) {
    open("FreeCoinScene");
    EXPECT_FALSE(driver->visible("ShowRewardedAd"));
    EXPECT_TRUE(driver->visible("videoNotReady"));
    videos.ready.insert("rewardedVideo");
    // Readiness is picked up on the next frame, which brings the button into view.
    frames(1);
    ASSERT_TRUE(driver->press("ShowRewardedAd"));
    ASSERT_EQ(videos.shows.size(), 1u);
    videos.finish(0, engine::ShowResult::Finished);
    frames(1);
    EXPECT_EQ(profile().Money(), 500);
    EXPECT_EQ(store.flushedString("money"), "500");
}

} // namespace
} // namespace vantorel
