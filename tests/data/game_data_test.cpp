/*
 * Checks the static race state and lookup tables of GameData, together with the timing of the base
 * power-up. The tables answer out-of-range indices with a default entry. The boosters, mission
 * flags, power-up slots and screen scale are shared statics, so a value set by one step is seen by
 * the next until something resets it. Resetting the race and resetting the boosters are separate
 * calls that clear different things. ProfileManager must be initialised before the reset tests, as
 * those calls read mission records and clear the bought mask in the user profile.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "data/base_power_up.hpp"
#include "data/game_data.hpp"
#include "data/user_profile.hpp"
#include "engine/core/log.hpp"
#include "profile_fixture.hpp"

namespace vantorel {

// The car component belongs to the race, which this test binary does not link; the base
// power-up only passes it on.
class CarData {};

namespace {

// A minimal power-up that counts how often its end hook runs, so the tests can tell a missed end
// from a repeated one.
class CountingPowerUp : public BasePowerUp {
public:
    explicit CountingPowerUp(float seconds, int rank = 0) {
        powerUpItemLevel = rank;
        Duration(seconds);
    }
    std::string ToString() const override { return "test"; }
    void usePowerUp(CarData&) override { powerState = ACTIVATING; }
    // Moving to DISABLE is what stops later updates from ending the item again; the base class
    // leaves that change to this hook.
    void endPowerUpDuration(CarData&) override {
        ++ends;
        powerState = DISABLE;
    }
    POWER_UP_TYPE getPowerUpType() const override { return NITRO_RATE; }
    int ends = 0;
};

TEST(GameDataTables, NamesFallBackToTheEntryOfValueZero) {
    EXPECT_EQ(GameData::getMapPath(GameData::PHILIPPINES), "Map_6_Philippines");
    EXPECT_EQ(GameData::getMapPath(GameData::VIET_NAM), "Map_5_HaNoi");
    EXPECT_EQ(GameData::getMapPath(GameData::USA), "Map_8_USA");
    // 8 is just past the last map, and it falls back like a negative index does.
    EXPECT_EQ(GameData::getMapPath(8), "Map_1_Egypt");
    EXPECT_EQ(GameData::getMapPath(-1), "Map_1_Egypt");
    EXPECT_EQ(GameData::getCarPrefab(GameData::MASERATI_GRAN_TURISMO), "Prefabs/Cars/Maserati_GranTurismo");
    EXPECT_EQ(GameData::getCarPrefab(GameData::PORSCHE_911), "Prefabs/Cars/Porsche_911");
    EXPECT_EQ(GameData::getCarPrefab(15), "Prefabs/Cars/Aston_Martin_DB9");
    EXPECT_EQ(GameData::getNewCarName(5), "Hi Octane");
    EXPECT_EQ(GameData::getNewCarName(14), "SB 300");
    EXPECT_EQ(GameData::getNewCarName(-3), "Phantom");
    EXPECT_EQ(GameData::getCarName(14), GameData::PORSCHE_911);
    EXPECT_EQ(GameData::getCarName(0), GameData::ASTON_MARTIN_DB9);
    EXPECT_EQ(GameData::getCarName(15), GameData::ASTON_MARTIN_DB9);

    // Expected car for each shop position, for example position 3 sells car 10. The order differs
    // from the car numbering, so a position must not be used as a car index.
    const int shop[] = {0, 2, 1, 10, 9, 4, 14, 11, 7, 6, 13, 5, 8, 12, 3};
    bool seen[GameData::CAR_COUNT] = {};
    for (int position = 0; position < GameData::CAR_COUNT; ++position) {
        EXPECT_EQ(GameData::getCarNameShop(position), shop[position]) << position;
        seen[GameData::getCarNameShop(position)] = true;
    }
    // With as many positions as cars, a repeated car would leave another one unseen.
    for (bool s : seen) EXPECT_TRUE(s) << "every car is on sale once";
    EXPECT_EQ(GameData::getCarNameShop(10), GameData::POLICE);
    EXPECT_EQ(GameData::getCarNameShop(15), GameData::ASTON_MARTIN_DB9);
}

using GameDataTest = fixtures::ProfileTest;

TEST_F(GameDataTest, BoostersReadTrueOnlyInSinglePlayer) {
    using Getter = bool (*)();
    using Setter = void (*)(bool);
    // Getter and setter share a name; the pair's function pointer types select the right overload.
    const std::pair<Getter, Setter> boosters[] = {
        {&GameData::IsDoubleNitro, &GameData::IsDoubleNitro},   {&GameData::IsDoubleReward, &GameData::IsDoubleReward},
        {&GameData::IsNitroFull, &GameData::IsNitroFull},       {&GameData::IsTuningKit, &GameData::IsTuningKit},
        {&GameData::IsStartFirst, &GameData::IsStartFirst},     {&GameData::IsAutoSteer, &GameData::IsAutoSteer},
        {&GameData::IsProtectedFromCrash, &GameData::IsProtectedFromCrash},
        {&GameData::IsDoubleScore, &GameData::IsDoubleScore},
    };
    for (std::size_t i = 0; i < std::size(boosters); ++i) {
        SCOPED_TRACE(i);
        auto [get, set] = boosters[i];
        // Setting in multiplayer still stores the flag. The getter hides it until single player is
        // switched on, so the value is masked, not lost.
        GameData::isSinglePlayer = false;
        set(true);
        EXPECT_FALSE(get());
        GameData::isSinglePlayer = true;
        EXPECT_TRUE(get());
        // Boosters further down the table have not been set yet, so a true here would mean two of
        // them share a flag.
        for (std::size_t j = i + 1; j < std::size(boosters); ++j) EXPECT_FALSE(boosters[j].first()) << j;
    }
}

TEST_F(GameDataTest, ResetGlobalPowerUpClearsBoostersAndTheBoughtMaskInSinglePlayerOnly) {
    ProfileManager::init();
    auto& user = *ProfileManager::userProfile;
    user.saveBoughtPowerUp(1);
    GameData::IsDoubleReward(true);
    GameData::IsAutoSteer(true);

    // In multiplayer the call changes nothing: the booster stays on and the mask keeps bit 1,
    // which is the value 2.
    GameData::isSinglePlayer = false;
    GameData::resetGlobalPowerUp();
    GameData::isSinglePlayer = true;
    EXPECT_TRUE(GameData::IsDoubleReward());
    EXPECT_EQ(user.boughtPowerUp, 2);

    // Starting from a flushed store separates the two effects below: the reset writes "0" to the
    // key but leaves flushing to others.
    store.flush();
    int flushes = store.flushCount();
    GameData::resetGlobalPowerUp();
    EXPECT_FALSE(GameData::IsDoubleReward());
    EXPECT_FALSE(GameData::IsAutoSteer());
    EXPECT_EQ(user.boughtPowerUp, 0);
    EXPECT_EQ(store.getString("boughtPowerUp"), "0");
    EXPECT_EQ(store.flushCount(), flushes);
}

TEST_F(GameDataTest, ResetDataStartsTheRaceWithMissionsAlreadyDone) {
    ProfileManager::init();
    // The record index equals the level used below, so the reset should copy just this
    // second-mission flag into the race state.
    ProfileManager::userProfile->mapProfile[17].SecondMission(true);
    GameData::rank = 1;
    GameData::isPoliceCaught = true;
    GameData::isGoShortCut = true;
    GameData::isUseNitro = true;
    GameData::maxVelocityLimit = 55.0f;
    GameData::numberGoShortCut = 3;
    GameData::reward = 900;
    GameData::score = 12000;
    GameData::IsDoubleScore(true);

    GameData::level = 17;
    GameData::resetData();
    EXPECT_FALSE(GameData::FirstMission);
    EXPECT_TRUE(GameData::SecondMission);
    EXPECT_EQ(GameData::rank, 4);
    EXPECT_FALSE(GameData::isPoliceCaught);
    EXPECT_FALSE(GameData::isGoShortCut);
    EXPECT_FALSE(GameData::isUseNitro);
    EXPECT_EQ(GameData::maxVelocityLimit, 0.0f);
    EXPECT_EQ(GameData::numberGoShortCut, 0);
    EXPECT_EQ(GameData::reward, 900) << "reward, score and boosters are left alone";
    EXPECT_EQ(GameData::score, 12000);
    EXPECT_TRUE(GameData::IsDoubleScore());
    EXPECT_EQ(GameData::level, 17);

    // Level -1 has no career record. SecondMission is still true from level 17, so reading false
    // shows the flag was cleared and not merely left alone.
    GameData::level = -1;
    GameData::resetData();
    EXPECT_FALSE(GameData::SecondMission);

    engine::LogCapture log;
    // The previous reset left this false; setting it again gives the out-of-range level something
    // to clear.
    GameData::SecondMission = true;
    GameData::level = 124;
    GameData::resetData();
    EXPECT_FALSE(GameData::SecondMission) << "a level past the career reads no record";
    EXPECT_TRUE(log.contains("124"));
}

TEST_F(GameDataTest, ResetDataEmptiesOnlySlotsWhoseItemWasFired) {
    // One item for each case: never fired, still running and used up. The slots are filled out of
    // that order, so only the second should survive.
    auto fresh = std::make_shared<CountingPowerUp>(10.0f);
    auto running = std::make_shared<CountingPowerUp>(10.0f);
    auto used = std::make_shared<CountingPowerUp>(10.0f);
    running->powerState = BasePowerUp::ACTIVATING;
    used->powerState = BasePowerUp::DISABLE;
    GameData::firstPowerUp = running;
    GameData::secondPowerUp = fresh;
    GameData::thirdPowerUp = used;
    // The running item in the first slot is enough to report a power-up in use.
    EXPECT_TRUE(GameData::isPowerUsing());

    ProfileManager::init();
    GameData::resetData();
    EXPECT_EQ(GameData::firstPowerUp, nullptr);
    EXPECT_EQ(GameData::secondPowerUp, fresh);
    EXPECT_EQ(GameData::thirdPowerUp, nullptr);
    EXPECT_FALSE(GameData::isPowerUsing());
}

TEST(BasePowerUpTick, EndsTheFrameAfterTheTimeRunsOut) {
    CarData car;
    CountingPowerUp powerUp(0.5f);
    powerUp.update(car, 0.25f);
    EXPECT_EQ(powerUp.Duration(), 0.5f) << "nothing before it is fired";
    powerUp.usePowerUp(car);
    // The first tick leaves 0.25 of 0.5 seconds, a share of 0.5; the second reaches exactly 0. The
    // end check comes before the time is taken off, so the third tick is the one that calls the
    // end hook.
    powerUp.update(car, 0.25f);
    EXPECT_EQ(powerUp.getPercent(), 0.5f);
    powerUp.update(car, 0.25f);
    EXPECT_EQ(powerUp.Duration(), 0.0f);
    EXPECT_EQ(powerUp.ends, 0) << "reaching 0 is noticed on the next frame";
    powerUp.update(car, 0.25f);
    EXPECT_EQ(powerUp.ends, 1);
    EXPECT_EQ(powerUp.powerState, BasePowerUp::DISABLE);
    powerUp.update(car, 0.25f);
    EXPECT_EQ(powerUp.ends, 1);

    // A duration that is no multiple of the step goes below zero: 0.3 - 0.25 - 0.25 is about -0.2.
    // The end must therefore test for zero or less, not for equality.
    CountingPowerUp overshoot(0.3f);
    overshoot.usePowerUp(car);
    overshoot.update(car, 0.25f);
    overshoot.update(car, 0.25f);
    EXPECT_LT(overshoot.Duration(), 0.0f);
    EXPECT_EQ(overshoot.ends, 0);
    overshoot.update(car, 0.25f);
    EXPECT_EQ(overshoot.ends, 1);

    CountingPowerUp none(0.0f);
    EXPECT_EQ(none.getPercent(), 0.0f) << "no duration: no 0/0";
    none.usePowerUp(car);
    none.update(car, 0.25f);
    EXPECT_EQ(none.ends, 1) << "ends on its first tick";
}

TEST(BasePowerUpRecord, StoresKindAndRank) {
    CountingPowerUp powerUp(2.0f, 3);
    EXPECT_EQ(BasePowerUpData::convertToBasePowerUpData(powerUp), (BasePowerUpData{BasePowerUp::NITRO_RATE, 3}));
}

TEST(GameDataScale, FollowsTheScreenSize) {
    // The two members scale in opposite directions: against a base of 800 by 480, SCALE is 800 /
    // 1600 = 0.5 and the matrix holds 1600 / 800 = 2. Depth stays at 1.
    GameData::setScreenSize(1600, 960);
    EXPECT_EQ(GameData::SCALE, glm::vec2(0.5f, 0.5f));
    EXPECT_EQ(GameData::MATRIX_SCALING[0][0], 2.0f);
    EXPECT_EQ(GameData::MATRIX_SCALING[1][1], 2.0f);
    EXPECT_EQ(GameData::MATRIX_SCALING[2][2], 1.0f);
    // glm indexes by column, so [3] is the translation, and it must stay zero.
    EXPECT_EQ(GameData::MATRIX_SCALING[3], glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
    engine::LogCapture log;
    GameData::setScreenSize(0, 480);
    EXPECT_EQ(GameData::SCALE, glm::vec2(0.5f, 0.5f)) << "a zero-sized screen is ignored";
    // SCALE is static and would otherwise carry the halved value into later tests.
    GameData::resetForTests();
    EXPECT_EQ(GameData::SCALE, glm::vec2(1.0f, 1.0f));
}

} // namespace
} // namespace vantorel
