/*
 * Checks the player's card: the figures it shows, the VIP level each change needs, the rename and
 * the picture download. Most tests write to the static profiles first and then call show(), after
 * which controls are read or pressed by name. Scene changes need kFadeFrames to finish. The rename
 * runs against a loopback server that keeps its own copy of the player, while the download test
 * answers the recorded requests by hand.
 */
#include "frontend/user_info_scripts.hpp"

#include <filesystem>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "data/achievement_profile.hpp"
#include "engine/render/image.hpp"
#include "frontend/facebook_avatar.hpp"
#include "frontend/menu_controls.hpp"
#include "tests/frontend/player_screen_fixture.hpp"

namespace vantorel {
namespace {

using menutest::LoopbackPlayerScreenTest;
using menutest::PlayerScreenTest;

class UserInfoTest : public PlayerScreenTest {
protected:
    AchievementProfile& stats() { return *ProfileManager::achievementProfile; }
};

TEST_F(UserInfoTest, ASeededProfileShowsItsFiguresAsTheCardWritesThem) {
    profile().Money(1234567);
    profile().Diamond(42);
    profile().Score(30000);
    // Two cars are bought here, and the expected 3/15 includes one the profile already owned.
    profile().CarProfile()[3].IsBought(true);
    profile().CarProfile()[14].IsBought(true);
    profile().SelectedCar(14);
    // Ten levels at 2 give the 20 in LabelStart_8; level 120 lies outside that group and shows up
    // alone as the 3 in LabelStart_15.
    for (int level = 0; level < 10; ++level) profile().MapProfile()[static_cast<std::size_t>(level)].MainMission(2);
    profile().MapProfile()[120].MainMission(3);
    // Speed is kept in metres per second and shown times 3.6, so 100 becomes 360 Km/h. The
    // durations below round to the nearest second: 479.6 gives 480 and 12.4 gives 12.
    stats().MaxSpeedReach(100.0f);
    stats().DriftDuration(479.6f);
    stats().FlyDuration(12.4f);
    stats().CoinEarn(20500.0f);
    stats().NumberDestroyedObstacles(1500);
    show("UserInfo");
    EXPECT_EQ(driver->text("LabelMoney"), "1,234,567");
    EXPECT_EQ(driver->text("LabelDiamond"), "42");
    EXPECT_EQ(driver->text("LabelCarsOwned"), "3/15");
    EXPECT_EQ(driver->text("LabelTitle"), "Amateur");
    EXPECT_EQ(driver->text("LabelTitle1"), "Amateur");
    EXPECT_EQ(driver->text("titleScore"), "30000/50000");
    // The bar is the score over the next title's threshold: 30000 / 50000 = 0.6.
    EXPECT_FLOAT_EQ(*driver->fill("titleValue"), 0.6f);
    EXPECT_EQ(driver->text("title"), "menu_title_1");
    EXPECT_EQ(driver->text("LabelStart_0"), "360 Km/h");
    EXPECT_EQ(driver->text("LabelStart_1"), "480 Sec");
    EXPECT_EQ(driver->text("LabelStart_2"), "12 Sec");
    EXPECT_EQ(driver->text("LabelStart_4"), "20,500");
    EXPECT_EQ(driver->text("LabelStart_5"), "1,500");
    EXPECT_EQ(driver->text("LabelStart_8"), "20");
    EXPECT_EQ(driver->text("LabelStart_15"), "3") << "season 8 holds the last 18 levels";
    EXPECT_EQ(driver->text("LabelStart_16"), "30,000");
    // The name rows follow shop positions, not car ids: selected car 14 sits at position 6, so
    // only that row shows.
    for (int i = 0; i < 15; ++i) EXPECT_EQ(driver->visible(MenuControls::row("NameOfCar", i)), i == 6) << i;
    // Claimable: 1, 5 and 10 stars, a second car, 300 km/h, three obstacle rows, season 1 played.
    EXPECT_TRUE(driver->visible("btnNumberAchievement"));
    EXPECT_EQ(driver->text("btnNumberAchievement"), "9");
    EXPECT_EQ(driver->text("LabelVip"), "");
    EXPECT_FALSE(driver->visible("VIP"));
    EXPECT_FALSE(find("avatarIcon")->enabled());
    EXPECT_FALSE(driver->enabled("useFacebookAvatarCheckBox"));
}

TEST_F(UserInfoTest, TheShopPositionOfEachCarIsTheInverseOfTheGaragesTable) {
    // The last two ids lie just outside the range 0 to 14 and fall back to position 0, the same
    // answer as for car 0.
    const std::pair<int, int> cases[] = {{14, 6}, {10, 3}, {0, 0}, {2, 1}, {3, 14}, {13, 10}, {-1, 0}, {15, 0}};
    for (auto [car, shop] : cases) EXPECT_EQ(UserInfoScripts::toShopCarID(car), shop) << car;
    // Going from shop position to car and back must return the start. That fails if two positions
    // share a car. Position 0 is left to the table above, since it is also the fallback and would
    // match for an unknown car.
    for (int shop = 1; shop < 15; ++shop) EXPECT_EQ(UserInfoScripts::toShopCarID(GameData::getCarNameShop(shop)), shop);
}

TEST_F(UserInfoTest, EachChangeShowsItsNoticeBelowTheVipLevelItNeeds) {
    struct Case {
        int vip;
        const char* button;
        const char* notice; // nullptr: it opens
        const char* opens;
    };
    // Each change is tried just below its level and, for the two that open a scene, at it: avatar
    // needs 1, country 2. Country at 3 shows that the level is a minimum, not an exact match. A
    // rename opens a panel instead of a scene, so its success at level 3 is checked in the next
    // test.
    const Case cases[] = {
        {0, "ChangeAvatarOnClick", "Buy VIP to change avatar", nullptr}, {1, "ChangeAvatarOnClick", nullptr, "Avatar"},
        {1, "ChangeNational", "Buy VIP to change country", nullptr},     {2, "ChangeNational", nullptr, "National"},
        {3, "ChangeNational", nullptr, "National"},                     {2, "EditNameOnClick", "Buy VIP to change name", nullptr},
        {0, "EditNameOnClick", "Buy VIP to change name", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " at VIP " + std::to_string(c.vip));
        profile().VipLevel(c.vip);
        // Shown afresh for each case, because the case before may have left for another scene.
        show("UserInfo");
        ASSERT_TRUE(driver->press(c.button));
        if (c.notice) {
            EXPECT_TRUE(driver->visible("Notice"));
            EXPECT_EQ(driver->text("noticeMessage"), c.notice);
            // A scene change would only be visible after the fade, so checking at once would pass
            // even if one had started.
            frames(kFadeFrames);
            EXPECT_EQ(scene(), "UserInfo");
            driver->press("CloseNotice");
            EXPECT_FALSE(driver->visible("Notice"));
        } else {
            EXPECT_FALSE(driver->visible("Notice"));
            frames(kFadeFrames);
            EXPECT_EQ(scene(), c.opens);
        }
    }
}

TEST_F(UserInfoTest, TheVipBlockFollowsTheLevel) {
    profile().VipLevel(3);
    show("UserInfo");
    EXPECT_EQ(driver->text("LabelVip"), "VIP 3");
    EXPECT_TRUE(driver->visible("VIP"));
    EXPECT_TRUE(find("avatarIcon")->enabled());
    EXPECT_TRUE(find("changename")->visible());
    // Changed after the screen was shown, so the edit field has to take the name when the panel
    // opens.
    profile().PlayerName("Ace");
    driver->press("EditNameOnClick");
    EXPECT_TRUE(driver->visible("EditName"));
    EXPECT_EQ(driver->text("changename"), "Ace");
}

TEST_F(UserInfoTest, ABlankNameIsIgnoredAndTheTitleButtonOpensTheTitleTab) {
    profile().VipLevel(3);
    profile().PlayerName("Ace");
    show("UserInfo");
    driver->press("EditNameOnClick");
    // Spaces alone count as blank: the name stays, the panel stays open for another try and no
    // request goes out.
    driver->setText("changename", "   ");
    driver->press("ChangeYourName");
    EXPECT_EQ(profile().PlayerName(), "Ace");
    EXPECT_TRUE(driver->visible("EditName"));
    EXPECT_TRUE(http.sent().empty());
    driver->press("TitleOnClick");
    // This static flag is set by the press itself and carries the choice across the scene change,
    // where tab 4 is then selected.
    EXPECT_TRUE(MenuStatics::isLoadingTitle);
    frames(kFadeFrames);
    ASSERT_EQ(scene(), "Achievement");
    // A fatal failure inside a helper ends only the helper; this wrapper ends the test too.
    ASSERT_NO_FATAL_FAILURE(follow());
    EXPECT_EQ(driver->text("tabContainer"), "4");
}

class UserInfoLoopbackTest : public LoopbackPlayerScreenTest {};

TEST_F(UserInfoLoopbackTest, ARenameStoresTheTextUntrimmedAndPostsItOnceEvenWhenThePlayerLeavesAtOnce) {
    server.addPlayer({kDevice, "NO NAME", 100, 1, "80"});
    profile().VipLevel(3);
    show("UserInfo");
    driver->press("EditNameOnClick");
    driver->setText("changename", "  Ace Driver ");
    const int flushes = store.flushCount();
    driver->press("ChangeYourName");
    // Leaving straight after the rename means the request is still to be completed when the screen
    // goes away; it must reach the server all the same.
    driver->press("BackOnClick");
    // The outer spaces survive in the profile, on disk and on the server, so the blank check must
    // not alter the text it passes on.
    EXPECT_EQ(profile().PlayerName(), "  Ace Driver ");
    EXPECT_EQ(store.flushedString("playerName"), "  Ace Driver ");
    EXPECT_GT(store.flushCount(), flushes);
    EXPECT_FALSE(driver->visible("EditName"));
    settle();
    EXPECT_EQ(scene(), "MainMenu");
    ASSERT_EQ(server.receivedCount("/zelvo3/changeName.php"), 1u);
    for (const auto& r : server.received()) EXPECT_TRUE(r.accepted) << r.rejection;
    EXPECT_EQ(server.player(kDevice)->username, "  Ace Driver ");

    // One rename per run of the game.
    show("UserInfo");
    driver->press("EditNameOnClick");
    driver->setText("changename", "Second");
    driver->press("ChangeYourName");
    settle();
    // Only the posting is limited to once: the second name is still stored locally, while the
    // request count stays at 1.
    EXPECT_EQ(profile().PlayerName(), "Second");
    EXPECT_EQ(server.receivedCount("/zelvo3/changeName.php"), 1u);
}

} // namespace
} // namespace vantorel

namespace vantorel {
namespace {

// Nothing in the game starts a picture download; the routine is tested on its own.
TEST_F(UserInfoTest, APictureDownloadEndsLoadedOrInError) {
    show("UserInfo");
    auto* card = engine::GameObject::findObjectOfType<UserInfoScripts>();
    // Static, so it would carry over into later tests; it is cleared at the end.
    FacebookAvatar::pictureEndpoint = "https://pictures.test/";
    engine::Image picture(4, 4);
    const std::string file = (std::filesystem::temp_directory_path() / "vantorel_avatar_test.png").string();
    ASSERT_TRUE(picture.savePng(file));
    // Binary mode keeps the PNG bytes unchanged on platforms that translate line endings.
    std::ifstream in(file, std::ios::binary);
    const std::string png((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::remove(file);

    struct Case {
        const char* body;
        long status;
        bool loaded;
    };
    // A status of 200 is not enough: an empty body or a JSON error must also end in error. The
    // nullptr body stands for the PNG bytes, the one case that loads.
    const Case cases[] = {{"", 200, false}, {"{\"Error\": \"no such user\"}", 200, false}, {"", 404, false}, {nullptr, 200, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body ? c.body : "png");
        // The record is returned at once in its loading state and filled in later, so the test
        // holds on to it while the reply arrives.
        auto record = card->getAvatar("42");
        EXPECT_TRUE(record->isStartLoading);
        ASSERT_FALSE(http.sent().empty());
        EXPECT_EQ(http.last().url, "https://pictures.test/42/picture?type=large");
        // Requests pile up over the cases, so the reply goes to the newest index.
        http.reply(http.sent().size() - 1, c.body ? c.body : png, c.status);
        frames(2);
        EXPECT_EQ(record->isAvatarLoaded, c.loaded);
        EXPECT_EQ(record->isError, !c.loaded);
    }
    FacebookAvatar::pictureEndpoint.clear();
}

} // namespace
} // namespace vantorel
