/*
 * Tests how an opponent's speed follows from its index, 1 to 5, and the global race level. Career
 * levels 0 to 123 use a base speed per season plus a curve that grows within the season, while
 * level -1, the quick race, takes the speed of the player's selected car and adds an offset per
 * index. Both inputs are global state, so each test sets GameData::level, and where needed the
 * profile, before asking for a speed. Bad input gives a usable speed and a log line.
 */
#include <cmath>
#include <memory>

#include <gtest/gtest.h>

#include "data/all_car_description.hpp"
#include "data/enemy_speed_description.hpp"
#include "data/game_data.hpp"
#include "data/profile_manager.hpp"
#include "data/user_profile.hpp"
#include "engine/core/log.hpp"
#include "engine/prefs/memory_preference_store.hpp"
#include "engine/prefs/preference_store.hpp"

namespace vantorel {
namespace {

class EnemySpeedDescriptionTest : public ::testing::Test {
protected:
    EnemySpeedDescriptionTest() {
        engine::Preferences::install(&store);
        GameData::resetForTests();
        ProfileManager::resetForTests();
        ProfileManager::userProfile = std::make_unique<UserProfile>();
    }
    // The destructor body runs before the members are destroyed, so the store is uninstalled while
    // it still exists and no global pointer to it is left behind.
    ~EnemySpeedDescriptionTest() override {
        ProfileManager::resetForTests();
        GameData::resetForTests();
        engine::Preferences::install(nullptr);
    }

    void selectCar(int car, int speedLevel) {
        ProfileManager::userProfile->selectedCar = car;
        // The upgrade level is written only for a car that has a profile slot, which lets a test
        // select an unknown car such as 42 without indexing past the array.
        if (car >= 0 && car < UserProfile::NUMBER_CAR) {
            ProfileManager::userProfile->carProfile[static_cast<std::size_t>(car)].carProfileData.s = speedLevel;
        }
    }

    engine::MemoryPreferenceStore store;
};

TEST_F(EnemySpeedDescriptionTest, FirstLevelOfASeasonGivesTheBase) {
    struct Case {
        int level;
        float index1, index5;
    };
    const Case cases[] = {{0, 220.0f, 180.0f}, {10, 250.0f, 190.0f}, {52, 320.0f, 240.0f}, {106, 420.0f, 340.0f}};
    for (const Case& c : cases) {
        GameData::level = c.level;
        EXPECT_EQ(EnemySpeedDescription::getEnemySpeed(1), c.index1) << "level " << c.level;
        EXPECT_EQ(EnemySpeedDescription::getEnemySpeed(5), c.index5) << "level " << c.level;
    }
}

TEST_F(EnemySpeedDescriptionTest, LastLevelOfTheFirstSeason) {
    GameData::level = 9;
    const float speed = EnemySpeedDescription::getEnemySpeed(1);
    // Level 9 is nine steps into a season that starts at 0, so the curve adds 9^1.9, about 65.02,
    // to the base of 220.
    EXPECT_EQ(speed, std::pow(9.0f, 1.9f) + 220.0f);
    EXPECT_NEAR(speed, 285.02f, 0.01f);
}

TEST_F(EnemySpeedDescriptionTest, OpponentsSpeedUpThroughASeasonAndIndexOneLeads) {
    // The ninth entry is the end of the career, not a season. It gives the last season, 106 to
    // 123, an upper bound.
    const int firstLevel[] = {0, 10, 22, 36, 52, 70, 88, 106, 124};
    for (int season = 0; season < 8; ++season) {
        for (int level = firstLevel[season]; level < firstLevel[season + 1]; ++level) {
            GameData::level = level;
            for (int index = 1; index <= 5; ++index) {
                const float speed = EnemySpeedDescription::getEnemySpeed(index);
                ASSERT_TRUE(std::isfinite(speed)) << "level " << level << " index " << index;
                if (index > 1) {
                    EXPECT_LT(speed, EnemySpeedDescription::getEnemySpeed(index - 1)) << "level " << level;
                }
                // The first level of a season is left out because speed may drop there: index 1
                // reaches about 285 at level 9 but starts again from 250 at level 10.
                if (level > firstLevel[season]) {
                    GameData::level = level - 1;
                    const float before = EnemySpeedDescription::getEnemySpeed(index);
                    // The level must be put back before the next index is asked, or the rest of
                    // the inner loop would test the wrong level.
                    GameData::level = level;
                    EXPECT_GT(speed, before) << "level " << level << " index " << index;
                }
            }
        }
    }
}

TEST_F(EnemySpeedDescriptionTest, QuickRaceFollowsThePlayersCar) {
    GameData::level = -1;
    selectCar(GameData::PAGANI_ZONDA, 4);
    // The fully upgraded car does 400, so the offsets for indexes 1 to 5 are +50, +25, +5, -5 and
    // -25.
    const float expected[] = {450.0f, 425.0f, 405.0f, 395.0f, 375.0f};
    for (int index = 1; index <= 5; ++index) {
        EXPECT_EQ(EnemySpeedDescription::getEnemySpeed(index), expected[index - 1]) << "index " << index;
    }
    selectCar(GameData::ASTON_MARTIN_DB9, 0);
    EXPECT_EQ(EnemySpeedDescription::getEnemySpeed(1), 300.0f);
}

TEST_F(EnemySpeedDescriptionTest, BadInputFallsBackWithALogLine) {
    engine::LogCapture log;
    GameData::level = 20;
    EXPECT_EQ(EnemySpeedDescription::getEnemySpeed(0), 200.0f);
    EXPECT_EQ(EnemySpeedDescription::getEnemySpeed(6), 200.0f);
    EXPECT_EQ(log.count("EnemySpeedDescription"), 2u);

    // A level outside the career races at quick-race speeds instead of a runaway curve.
    selectCar(GameData::BUGATTI_VEYRON, 0);
    for (int level : {124, 500, -2}) {
        GameData::level = level;
        // Cleared in each round so that an earlier level's line can't satisfy the check below.
        log.clear();
        EXPECT_EQ(EnemySpeedDescription::getEnemySpeed(1), 430.0f) << "level " << level;
        EXPECT_TRUE(log.contains("EnemySpeedDescription")) << "level " << level;
    }

    // An unknown selected car is the starter car.
    GameData::level = -1;
    selectCar(42, 0);
    // The upgrade goes into slot 0 because the fallback uses that car with its own upgrade level,
    // here 2, and not just its basic speed.
    ProfileManager::userProfile->carProfile[0].carProfileData.s = 2;
    log.clear();
    EXPECT_EQ(EnemySpeedDescription::getEnemySpeed(5), AllCarDescription::getCarSpeed(0, 2) - 25.0f);
    EXPECT_TRUE(log.contains("selected car"));

    // No profile yet: the default top speed.
    ProfileManager::userProfile.reset();
    // The default of 200 plus the quick-race offset of 25 for index 2.
    EXPECT_EQ(EnemySpeedDescription::getEnemySpeed(2), 225.0f);
}

} // namespace
} // namespace vantorel
