/*
 * Exercises ProfileManager::init as the single entry point that either writes defaults on a first
 * run or loads what an earlier run stored. The isFirstTime marker chooses the path, and the tests
 * prepare the store, call init, and inspect both the registry's objects and the stored text.
 * Restarts are simulated by restartProcess, which discards unflushed writes and empties the
 * registry, so anything meant to survive must be flushed before it. Comparing pending with flushed
 * values shows when init commits its writes.
 */
#include <string>

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>
#include <gtest/gtest.h>

#include "data/achievement_profile.hpp"
#include "data/daily_bonus_profile.hpp"
#include "data/event_profile.hpp"
#include "data/offer_profile.hpp"
#include "data/quest_profile.hpp"
#include "data/settings.hpp"
#include "data/user_profile.hpp"
#include "engine/core/log.hpp"
#include "profile_fixture.hpp"

namespace vantorel {
namespace {

using ProfileManagerTest = fixtures::ProfileTest;

// The registry pointers are empty after a reset, so this tells whether init has built all seven
// stores.
bool allStoresSet() {
    return ProfileManager::setttings && ProfileManager::userProfile && ProfileManager::achievementProfile &&
           ProfileManager::dailyBonusProfile && ProfileManager::eventProfile && ProfileManager::questProfile &&
           ProfileManager::offerProfile;
}

// The marker and the defaults must share one flush. If the marker were committed earlier, a run
// that died in between would look like a later run and load missing values as zero.
TEST_F(ProfileManagerTest, FirstRunWritesEveryDefaultAndClearsTheMarkerInOneFlush) {
    ASSERT_TRUE(Profile::isFirstTime());
    ProfileManager::init();
    ASSERT_TRUE(allStoresSet());

    EXPECT_EQ(store.flushCount(), 1);
    EXPECT_EQ(store.pendingCount(), 0u) << "everything written reached the flush";
    EXPECT_EQ(store.flushedInt("isFirstTime"), 0);

    // These are the exact stored texts, so a changed default or a changed encoding fails here.
    // Both date entries equal the fixture's start time, because defaults are stamped with the
    // current clock.
    const std::pair<const char*, const char*> defaults[] = {
        // settings
        {"sound", "100"}, {"music", "100"}, {"sensitivity", "75"}, {"vibrate", "1"}, {"controllerTilt", "1"},
        {"quality", "0"},
        // player profile
        {"playerName", "NO NAME"}, {"isHasName", "0"}, {"money", "0"}, {"diamond", "0"}, {"score", "0"},
        {"secondSlot", "0"}, {"thirdSlot", "0"}, {"selectedLevel", "0"}, {"facebookID", "0"},
        {"useFacebookAvatar", "1"}, {"nationID", "80"}, {"avatarID", "0"}, {"vip", "0"},
        {"lastBuyVip", "03/10/2024 12:00:00"}, {"boughtAvatar_1", "0"}, {"boughtAvatar_2", "0"},
        {"boughtPowerUp", "0"}, {"powerUp", "[]"},
        {"lastSelected_0", "0"}, {"lastSelected_1", "10"}, {"lastSelected_2", "22"}, {"lastSelected_3", "36"},
        {"lastSelected_4", "52"}, {"lastSelected_5", "70"}, {"lastSelected_6", "88"}, {"lastSelected_7", "106"},
        {"carStatus_0", R"({"b":1,"a":0,"s":0,"h":0,"n":0,"c":0,"bc":0})"},
        {"carStatus_14", R"({"b":0,"a":0,"s":0,"h":0,"n":0,"c":0,"bc":0})"},
        {"mapStatus_0", R"({"m":0,"f":0,"s":0})"}, {"mapStatus_123", R"({"m":0,"f":0,"s":0})"},
        // statistics and gifts
        {"numberShare", "0"}, {"numberQuickRaceWin", "0"}, {"winWithoutUsingNitro", "0"}, {"maxSpeedReach", "0"},
        {"numberDestroyedObstacles", "0"}, {"earnedDollar", "0"}, {"driftDuration", "0"}, {"flyDuration", "0"},
        {"carReward", "0"}, {"challengeReward", "0"}, {"skillReward", "0"}, {"starReward", "0"},
        {"nitroUsingDuration", "0"}, {"coinEarn", "0"}, {"multiplayerWin", "0"}, {"multiplayerLose", "0"},
        {"numberPlayCareer", "0"}, {"numberPlayClassic", "0"}, {"numberPlayCheckPoint", "0"},
        {"numberPlayTimeTrial", "0"}, {"numberPlayElimination", "0"}, {"numberPlayMultiplayer", "0"},
        {"lastLogin", "03/10/2024 12:00:00"}, {"numberLogin", "0"}, {"dailyGift", "0"}, {"firstMoney", "0"},
        {"firstCash", "0"}, {"inviteFriend", "0"}, {"likeFanPage", "0"},
    };
    for (const auto& [key, text] : defaults) EXPECT_EQ(store.flushedString(key), std::string(text)) << key;
    // The table spells out sample car and map records; these loops check that a record exists for
    // each remaining index as well.
    for (int i = 0; i < UserProfile::NUMBER_CAR; ++i) EXPECT_TRUE(store.flushedString("carStatus_" + std::to_string(i))) << i;
    for (int i = 0; i < UserProfile::NUMBER_MAP; ++i) EXPECT_TRUE(store.flushedString("mapStatus_" + std::to_string(i))) << i;

    // The list is checked for its shape and its four entries, not for their contents.
    auto ips = nlohmann::json::parse(store.flushedString("ipHistory").value());
    ASSERT_TRUE(ips.is_array());
    EXPECT_EQ(ips.size(), 4u);

    // The other stores' defaults ride on the same flush.
    for (const char* key : {"eventData", "offerData", "dailyQuest", "vipQuest", "randomQuest", "lastGenQuest"})
        EXPECT_TRUE(store.flushedString(key).has_value()) << key;

    EXPECT_FALSE(store.hasKey("selectedCar")) << "the default equals the constructed value, so nothing is written";
}

TEST_F(ProfileManagerTest, LaterRunLoadsEveryStoreWithoutWriting) {
    ProfileManager::init();
    // These setters write to the store without flushing, so the flush below is what carries the
    // values over the restart. 75.5 and 12.5 have exact binary forms, which lets the comparisons
    // use plain equality.
    ProfileManager::setttings->Sensitivity(75.5f);
    ProfileManager::userProfile->Money(1234);
    ProfileManager::userProfile->carProfile[3].IsBought(true);
    ProfileManager::userProfile->mapProfile[7].MainMission(2);
    ProfileManager::achievementProfile->DriftDuration(12.5f);
    ProfileManager::dailyBonusProfile->NumberLogin(3);
    store.flush();
    restartProcess();

    // The count is taken after the test's own flush, so any increase would come from init itself.
    int flushesBefore = store.flushCount();
    ProfileManager::init();
    ASSERT_TRUE(allStoresSet());
    EXPECT_EQ(store.flushCount(), flushesBefore);
    EXPECT_EQ(store.pendingCount(), 0u) << "a clean load writes nothing back";

    EXPECT_EQ(ProfileManager::setttings->sensitivity, 75.5f);
    EXPECT_EQ(ProfileManager::setttings->soundVolume, 100.0f);
    EXPECT_EQ(ProfileManager::userProfile->money, 1234);
    // selectedCar has no key in the store, since its default was not written, and an absent number
    // reads as 0.
    EXPECT_EQ(ProfileManager::userProfile->selectedCar, 0);
    EXPECT_EQ(ProfileManager::userProfile->nation, 80);
    EXPECT_EQ(ProfileManager::userProfile->lastBuyVip, start());
    EXPECT_TRUE(ProfileManager::userProfile->carProfile[3].IsBought());
    EXPECT_EQ(ProfileManager::userProfile->mapProfile[7].MainMission(), 2);
    // Seasons are counted from 1 here while the keys count from 0, so season 8 reads
    // lastSelected_7, whose default is 106.
    EXPECT_EQ(ProfileManager::userProfile->getLastSelectedLevelInSeason(8), 106);
    EXPECT_EQ(ProfileManager::achievementProfile->driftDuration, 12.5f);
    EXPECT_EQ(ProfileManager::dailyBonusProfile->numberLogin, 3);
    EXPECT_EQ(ProfileManager::dailyBonusProfile->lastLogin, start());
}

TEST_F(ProfileManagerTest, SecondInitInTheSameProcessDoesNothing) {
    ProfileManager::init();
    auto* user = ProfileManager::userProfile.get();
    // Both changes would show if init ran again: money would load as 999, or the marker of 1 would
    // trigger a second round of defaults and another flush.
    store.setString("money", "999");
    store.setInt("isFirstTime", 1);
    ProfileManager::init();
    EXPECT_EQ(ProfileManager::userProfile.get(), user);
    EXPECT_EQ(user->money, 0);
    EXPECT_EQ(store.flushCount(), 1);
}

TEST_F(ProfileManagerTest, MarkerOtherThanOneCountsAsALaterRun) {
    // A first run would overwrite money with the default 0, so reading 77 proves that the load
    // path was taken.
    store.setInt("isFirstTime", 5);
    store.setString("money", "77");
    engine::LogCapture log; // every record is missing from this store
    ProfileManager::init();
    EXPECT_EQ(ProfileManager::userProfile->money, 77);
    // The fallback of -1 differs from both 5 and 0, so a deleted or rewritten marker would be
    // noticed.
    EXPECT_EQ(store.getInt("isFirstTime", -1), 5) << "loading leaves the marker alone";
}

TEST_F(ProfileManagerTest, RunEndingBeforeTheFirstFlushStartsOverWithDefaults) {
    // With flushing refused, everything init writes stays pending and is lost in restartProcess.
    // The marker disappears together with the defaults, so the next run counts as a first run
    // again.
    store.setFlushFails(true);
    {
        // The inner scope ends the log capture before the second run starts.
        engine::LogCapture log;
        ProfileManager::init();
    }
    restartProcess();
    store.setFlushFails(false);
    EXPECT_FALSE(store.hasKey("isFirstTime"));
    EXPECT_FALSE(store.hasKey("sound"));

    ProfileManager::init();
    EXPECT_EQ(ProfileManager::setttings->soundVolume, 100.0f);
    EXPECT_EQ(store.flushedInt("isFirstTime"), 0);
}

TEST_F(ProfileManagerTest, MissingValuesOnALaterRunReadAsZeroWithoutDefaults) {
    ProfileManager::init();
    // Both defaults are non-zero, 100 for music and 1 for vibrate. Reading 0 and false therefore
    // shows that defaults are not applied on a later run, and the key stays absent because nothing
    // is written back for it.
    store.deleteKey("music");
    store.deleteKey("vibrate");
    store.flush();
    restartProcess();
    ProfileManager::init();
    EXPECT_EQ(ProfileManager::setttings->musicVolume, 0.0f);
    EXPECT_FALSE(ProfileManager::setttings->isVibrate);
    EXPECT_FALSE(store.hasKey("music"));
}

TEST_F(ProfileManagerTest, CorruptRecordsAreLoggedResetAndWrittenBackOnALaterRun) {
    ProfileManager::init();
    // This reference points into the object that restartProcess destroys, so it must not be used
    // after the restart; the reloaded profile is fetched again as loaded.
    auto& user = *ProfileManager::userProfile;
    user.carProfile[2].IsBought(true);
    user.carProfile[2].Speed(3);
    user.mapProfile[5].MainMission(3);
    user.mapProfile[6].MainMission(1);
    store.setString("carStatus_0", "{\"b\":1,");               // not JSON
    store.setString("carStatus_2", R"({"b":1,"s":"3"})");       // wrong member type
    store.deleteKey("carStatus_9");                             // missing
    store.setString("mapStatus_5", "[1,0,0]");                  // not an object
    store.setString("mapStatus_6", R"({"m":1,"x":9})");          // unknown member: fine
    // One badly typed element is enough to reject a whole list. The address history below also
    // loads empty, although its first entry is a valid string.
    store.setString("powerUp", "[{\"t\":2,\"l\":true}]");
    store.setString("ipHistory", "[\"10.0.0.1\",3]");
    // A real date in another layout is as unreadable as garbage, because stored dates use the
    // month/day/year form.
    store.setString("lastBuyVip", "2024-03-01 10:00:00");
    store.setString("lastLogin", "garbage");
    store.flush();
    restartProcess();
    clock.advanceHours(1); // short of the quest store's daily regeneration, which flushes

    engine::LogCapture log;
    ProfileManager::init();
    auto& loaded = *ProfileManager::userProfile;
    EXPECT_TRUE(log.contains("carStatus_0"));
    EXPECT_TRUE(log.contains("carStatus_2"));
    EXPECT_TRUE(log.contains("carStatus_9"));
    EXPECT_TRUE(log.contains("mapStatus_5"));
    EXPECT_FALSE(log.contains("mapStatus_6"));
    EXPECT_TRUE(log.contains("power-up"));
    EXPECT_TRUE(log.contains("address history"));
    EXPECT_TRUE(log.contains("VIP"));
    EXPECT_TRUE(log.contains("last login"));

    EXPECT_TRUE(loaded.carProfile[0].IsBought()) << "a damaged starter car comes back owned";
    EXPECT_FALSE(loaded.carProfile[2].IsBought());
    EXPECT_EQ(loaded.carProfile[2].Speed(), 0);
    EXPECT_EQ(loaded.mapProfile[5].MainMission(), 0);
    EXPECT_EQ(loaded.mapProfile[6].MainMission(), 1);
    EXPECT_TRUE(loaded.powerUpList.empty());
    EXPECT_TRUE(loaded.ipHistoryList.empty());

    // Reset records and unreadable dates are written back at once, without a flush.
    const auto now = clock.now();
    // The starter car resets to owned and the other cars to unowned, so car 2 loses both its
    // purchase and its speed upgrade.
    EXPECT_EQ(store.getString("carStatus_0"), R"({"b":1,"a":0,"s":0,"h":0,"n":0,"c":0,"bc":0})");
    EXPECT_EQ(store.getString("carStatus_2"), R"({"b":0,"a":0,"s":0,"h":0,"n":0,"c":0,"bc":0})");
    EXPECT_EQ(store.getString("carStatus_9"), R"({"b":0,"a":0,"s":0,"h":0,"n":0,"c":0,"bc":0})");
    EXPECT_EQ(store.getString("mapStatus_5"), R"({"m":0,"f":0,"s":0})");
    EXPECT_EQ(store.getString("mapStatus_6"), R"({"m":1,"x":9})") << "a readable record is not rewritten";
    // The clock has moved on by an hour, so these checks tell a date stamped during this load from
    // the one stored on the first run.
    EXPECT_EQ(loaded.lastBuyVip, now);
    EXPECT_EQ(store.getString("lastBuyVip"), now.toText());
    EXPECT_EQ(ProfileManager::dailyBonusProfile->lastLogin, now);
    EXPECT_EQ(store.getString("lastLogin"), now.toText());
    EXPECT_EQ(store.getString("powerUp"), "[{\"t\":2,\"l\":true}]") << "an unreadable list is left for the next save";
    // The repaired text is still pending at this point. Until something else flushes, a restart
    // would find the damaged record again and repair it once more.
    EXPECT_EQ(store.flushedString("carStatus_0"), "{\"b\":1,") << "write-back does not flush";
}

} // namespace
} // namespace vantorel
