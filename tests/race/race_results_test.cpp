// The finish of a race through the race driver: what it writes on the store, in career, quick
// and event races.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "data/achievement_profile.hpp"
#include "data/event_profile.hpp"
#include "data/game_data.hpp"
#include "data/map_profile.hpp"
#include "data/profile_manager.hpp"
#include "data/quest_profile.hpp"
#include "data/user_profile.hpp"
#include "race/car/car_data.hpp"
#include "race/game.hpp"
#include "race_fixture.hpp"

using namespace vantorel;

namespace {

// Finishes races by setting totals and place by hand, then compares the profile and the flushed
// store with worked-out amounts.
class RaceResultsTest : public fixtures::RaceTest {
protected:
    // These choices must stand before the race is added, because its first frame spawns the cars.
    void SetUp() override {
        GameData::numberPlayers = 6;
        GameData::selectedMap = GameData::USA;
        GameData::selectedMode = GameData::CLASSIC;
        GameData::level = 0;
    }

    // Usable only once a race has spawned its cars; after nextRace it needs a new startRace.
    CarData& player() { return *car(0)->getComponent<CarData>(); }
    UserProfile& profile() { return *ProfileManager::userProfile; }

    // Runs a race up to RUNNING, sets its totals and place, and finishes it after 100 s.
    void finish(int rank, int coins = 0, int obstacles = 0) {
        // The values are set after the running frames and directly before the finish. No frame
        // comes between, so the race driver cannot overwrite the place or the totals.
        startRace();
        player().totalDollarEarned = coins;
        player().totalObstacleCollision = obstacles;
        game->stateTime = 100.0f;
        GameData::rank = rank;
        game->preGameOver();
        ASSERT_EQ(Game::gameState, Game::GAME_STATE::PRE_GAME_OVER);
    }

    // A second race in the same process, as the result screen's restart does.
    void nextRace() {
        // Clears the scene and builds the track again, since the old map went with the engine's
        // objects. Profile and chosen level are not set back here, and the tests rely on money,
        // stars and selection carrying over.
        engine::Engine::resetForTests();
        Game::resetForTests();
        buildTrack();
    }

    // Reads what a flush has written, so a value that was changed but not flushed shows up as a
    // mismatch. A missing key gives a marker text that no expected value equals.
    std::string flushed(std::string_view key) { return store.flushedString(key).value_or("<none>"); }
};

TEST_F(RaceResultsTest, CareerPodiumPaysStoresStarsMissionsNextLevelCountersAndOneFlush) {
    ProfileManager::init();
    profile().Money(1000);
    profile().Score(500);
    GameData::IsDoubleReward(true);
    GameData::IsDoubleScore(true);
    ProfileManager::userProfile->BoughtPowerUp(1);
    // A copy from before the race, on which the same update is replayed below to get the expected
    // quest text.
    const QuestProfileData dailyBefore = ProfileManager::questProfile->dailyQuest.data;
    // Flushes the setup first, so the finish alone accounts for the one further flush expected.
    store.flush();
    const int flushes = store.flushCount();

    addGame();
    frames(95);
    GameData::FirstMission = true; // as the checker left it in the last running frame
    player().totalDollarEarned = 80;
    player().totalObstacleCollision = 2;
    game->stateTime = 100.0f;
    GameData::rank = 2;
    game->preGameOver();

    // Place 2 of USA CLASSIC in season 1: the coins plus twice 1020; twice 1.1 x (30 + 80 + 20 + 200).
    const int reward = 80 + 2 * 1020;
    // The sum is 330, times 1.1 is 363, and the score booster doubles it to 726. In the reward the
    // booster doubles only the 1020 for the place, not the 80 coins: 80 + 2040 = 2120.
    const int score = 726;
    EXPECT_EQ(GameData::reward, reward);
    EXPECT_EQ(GameData::score, score);
    EXPECT_EQ(store.flushCount(), flushes + 1);
    EXPECT_EQ(flushed(UserProfile::MONEY), std::to_string(1000 + reward));
    EXPECT_EQ(flushed(UserProfile::SCORE), std::to_string(500 + score));
    // Two stars for place 2, then the first mission done and the second not.
    EXPECT_EQ(flushed("mapStatus_0"), (MapProfileData{2, 1, 0}.toText()));
    EXPECT_EQ(flushed(UserProfile::SELECTED_LEVEL), "1");
    EXPECT_EQ(flushed(UserProfile::BOUGHT_POWER_UPS), "0");
    EXPECT_FALSE(GameData::IsDoubleReward()) << "the boosters end with the race";
    EXPECT_EQ(flushed(AchievementProfile::NUMBER_PLAY_CLASSIC), "1");
    EXPECT_EQ(flushed(AchievementProfile::NUMBER_PLAY_CAREER), "1");
    EXPECT_EQ(flushed(AchievementProfile::NUMBER_QUICK_RACE_WIN), "0") << "career races are not quick wins";
    EXPECT_EQ(flushed(AchievementProfile::NUMBER_DESTROYED_OBSTACLES), "2");
    EXPECT_EQ(flushed(AchievementProfile::DOLLAR_EARNED), "80");
    EXPECT_EQ(profile().mapProfile[0].MainMission(), 2);
    // The quests took this race's totals.
    QuestProfileData daily = dailyBefore;
    // Holds the same coins and obstacles as the car above; if the two drift apart, the quest texts
    // no longer match.
    QuestRaceTotals totals;
    totals.totalDollarEarned = 80;
    totals.totalObstacleCollision = 2;
    daily.updateQuest(totals, 0);
    EXPECT_EQ(flushed(QuestProfile::DAILY_QUEST), daily.toText());
}

TEST_F(RaceResultsTest, ALaterFinishPaysTheReducedRewardKeepsTheBetterStarsAndMovesOnFromTheLevel) {
    ProfileManager::init();
    finish(2);
    // Without boosters or coins, the plain amount for place 2.
    ASSERT_EQ(GameData::reward, 1020);
    ASSERT_EQ(profile().SelectedLevel(), 1);
    // Restarted from the result screen: still level 0, the selection already on 1.
    nextRace();
    const int money = profile().Money();
    // Place 3 on a level already completed: 192 is paid, and the two stars from before outrank the
    // new result.
    finish(3);
    EXPECT_EQ(GameData::reward, 192) << "pre-completed";
    EXPECT_EQ(profile().Money(), money + 192);
    EXPECT_EQ(profile().mapProfile[0].MainMission(), 2) << "a record never loses stars";
    // Level 0 raced leads to 1; counting on from the selection would have given 2.
    EXPECT_EQ(profile().SelectedLevel(), 1) << "moved on from the level raced, not from the selection";
    // Off the podium: no stars, no move, but a mission done is kept.
    nextRace();
    // Set back to the raced level, so that an unwanted move would show as 1.
    profile().SelectedLevel(0);
    startRace();
    // Set after startRace, so the running frames before the finish cannot change it.
    GameData::SecondMission = true;
    GameData::rank = 4;
    game->preGameOver();
    EXPECT_EQ(profile().SelectedLevel(), 0);
    // The stars stay at 2 from the first race although place 4 earns none, and the last number
    // records the second mission.
    EXPECT_EQ(flushed("mapStatus_0"), (MapProfileData{2, 0, 1}.toText()));
}

TEST_F(RaceResultsTest, ASeasonsFirstLevelIsReachedOnlyWhenTheSeasonIsUnlocked) {
    ProfileManager::init();
    GameData::level = 9; // the last level of season 1
    // Levels 0 to 8 at three stars each make 27; the raced level 9 has none yet.
    for (int l = 0; l < 9; ++l) profile().mapProfile[static_cast<std::size_t>(l)].MainMission(3);
    profile().SelectedLevel(9);
    finish(1); // 27 stars and this race's 3: the 30 that season 2 needs
    EXPECT_EQ(profile().getNumberStar(), 30);
    EXPECT_EQ(profile().SelectedLevel(), 10) << "30 stars unlock season 2";

    nextRace();
    // Clearing records 8 and 9 leaves 8 x 3 = 24 stars. With this race's 3 that is 27, short of
    // the 30 needed.
    profile().mapProfile[8].MainMission(0);
    profile().mapProfile[9].MainMission(0);
    profile().SelectedLevel(9);
    finish(1);
    EXPECT_EQ(profile().getNumberStar(), 27);
    EXPECT_EQ(profile().SelectedLevel(), 9) << "season 2 still locked";

    nextRace();
    GameData::level = 123;
    profile().SelectedLevel(123);
    finish(1);
    EXPECT_EQ(profile().SelectedLevel(), 123) << "the last level goes nowhere";
}

TEST_F(RaceResultsTest, QuickAndEventRacesCountWinsAndTheEventKeepsItsPlace) {
    ProfileManager::init();
    // A negative level marks a race outside the career, so no map record may change and the win
    // goes to the quick race counter.
    GameData::level = -1;
    GameData::selectedMap = GameData::EGYPT;
    ProfileManager::eventProfile->eventProfileList.push_back({4, 0, "03/10/2024 12:00:00", "03/11/2024 12:00:00"});
    // Points at the entry added above, which is where the finish has to write the place.
    GameData::selectedEvent = 4;
    GameData::isUseNitro = false;
    finish(3);
    EXPECT_EQ(GameData::reward, 400);
    EXPECT_EQ(GameData::score, 170);
    // The first place reached is stored as it is; from then on only a better one may replace it,
    // as the second race shows with 4 after 3.
    EXPECT_EQ(ProfileManager::eventProfile->eventProfileList.back().finish, 3);
    EXPECT_EQ(flushed(EventProfile::EVENT_DATA), EventProfile::toText(ProfileManager::eventProfile->eventProfileList));
    // A quick win means a podium place: 3 counts here and 4 does not below.
    EXPECT_EQ(flushed(AchievementProfile::NUMBER_QUICK_RACE_WIN), "1");
    EXPECT_EQ(flushed(AchievementProfile::NUMBER_PLAY_CAREER), "0");
    EXPECT_EQ(flushed(AchievementProfile::WIN_WITHOUT_USING_NITRO), "1");
    EXPECT_EQ(flushed("mapStatus_0"), (MapProfileData{}.toText())) << "no career record is touched";

    nextRace();
    // Nitro now counts as used, the opposite of the first race.
    GameData::isUseNitro = true;
    finish(4);
    EXPECT_EQ(ProfileManager::eventProfile->eventProfileList.back().finish, 3) << "the best place is kept";
    EXPECT_EQ(flushed(AchievementProfile::NUMBER_QUICK_RACE_WIN), "1") << "place 4 is no win";
}

TEST_F(RaceResultsTest, MoneyAndScoreNearTheIntLimitClampInsteadOfWrapping) {
    ProfileManager::init();
    // Leaves room for only 10 more, so the reward and the score of a first place each pass the
    // limit. Plain int addition would overflow, and both totals must stop at the maximum.
    profile().Money(std::numeric_limits<int>::max() - 10);
    profile().Score(std::numeric_limits<int>::max() - 10);
    finish(1);
    EXPECT_EQ(profile().Money(), std::numeric_limits<int>::max());
    EXPECT_EQ(profile().Score(), std::numeric_limits<int>::max());
}

} // namespace
