// Power-ups: the kinds by rank, their texts, and each one's effect on a driven car for its
// duration, ticked by the car from the GameData slots.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "tests/race/car/car_fixture.hpp"
#include "data/game_data.hpp"
#include "engine/core/log.hpp"
#include "race/power_ups/acceleration_power_up.hpp"
#include "race/power_ups/handling_power_up.hpp"
#include "race/power_ups/nitro_multiplier_power_up.hpp"
#include "race/power_ups/nitro_rate_power_up.hpp"
#include "race/power_ups/nitro_tank_power_up.hpp"
#include "race/power_ups/police_prevent_power_up.hpp"
#include "race/power_ups/power_up_factory.hpp"

using namespace vantorel;

namespace {

// The first two fields make up the record given to the factory and must come back from
// getPowerUpType and PowerUpItemLevel; the other two are what the built object reports.
struct RankCase {
    int t;
    int l;
    float duration;
    const char* text;
};

// Only the number that depends on the rank drops to 0 outside the range. Acceleration at rank 5
// loses its duration, while the nitro rate at rank -1 keeps its fixed 20 s and loses its factor.
const RankCase kRanks[] = {
    {BasePowerUp::ACCELERATION, 0, 10, "Accel 10s"},
    {BasePowerUp::ACCELERATION, 4, 30, "Accel 30s"},
    {BasePowerUp::HANDLING, 2, 20, "Handling 20s"},
    {BasePowerUp::NITRO_MULTIPLIER, 0, 5, "Nitro x1.3 5s"},
    {BasePowerUp::NITRO_MULTIPLIER, 4, 25, "Nitro x1.3 25s"},
    {BasePowerUp::NITRO_RATE, 0, 20, "Nrate x0.85 20s"},
    {BasePowerUp::NITRO_RATE, 3, 20, "Nrate x0.4 20s"},
    {BasePowerUp::NITRO_RATE, 4, 20, "Nrate x0.25 20s"},
    {BasePowerUp::NITRO_TANK, 1, 0, "Nitro 40%"},
    {BasePowerUp::NITRO_TANK, 4, 0, "Nitro 100%"},
    {BasePowerUp::POLICE_PREVENT, 3, 25, "Police 25 s"},
    // A rank outside 0..4 gives 0 for the rank's number.
    {BasePowerUp::ACCELERATION, 5, 0, "Accel 0s"},
    {BasePowerUp::NITRO_RATE, -1, 20, "Nrate x0 20s"},
    {BasePowerUp::NITRO_TANK, 7, 0, "Nitro 0%"},
};

TEST(PowerUps, KindsByRankRebuiltFromTheirRecords) {
    for (const RankCase& c : kRanks) {
        const auto p = PowerUpFactory::build({c.t, c.l});
        // Fatal on null, because the lines below dereference the result.
        ASSERT_NE(p, nullptr) << c.text;
        EXPECT_EQ(p->getPowerUpType(), c.t) << c.text;
        EXPECT_EQ(p->PowerUpItemLevel(), c.l) << c.text;
        EXPECT_EQ(p->Duration(), c.duration) << c.text;
        EXPECT_EQ(p->ToString(), c.text);
        EXPECT_EQ(p->powerState, BasePowerUp::NOT_ACTIVE);
        EXPECT_EQ(BasePowerUpData::convertToBasePowerUpData(*p), (BasePowerUpData{c.t, c.l}));
    }
    // Capturing starts after the valid kinds, so the count of 2 belongs to the two rejected ones:
    // each gives a null pointer and one log line.
    engine::LogCapture log;
    EXPECT_EQ(PowerUpFactory::build({6, 0}), nullptr);
    EXPECT_EQ(PowerUpFactory::build({-1, 0}), nullptr);
    EXPECT_EQ(log.count("unknown kind"), 2u);
}

class PowerUpDriveTest : public CarFixture {
protected:
    void SetUp() override {
        CarFixture::SetUp();
        car = makeCar(0);
        script(car);
        run();
        frames(1);
    }

    // Fires into the first slot; the car ticks the slot every running frame.
    template <class P>
    P& fire(int rank) {
        // The slot shares ownership, which keeps the returned reference valid after the local
        // pointer is gone. Firing again replaces the slot, so a reference from an earlier call
        // must not be used after that.
        auto p = std::make_shared<P>(rank);
        GameData::firstPowerUp = p;
        EXPECT_FALSE(GameData::isPowerUsing());
        p->usePowerUp(*car);
        EXPECT_TRUE(GameData::isPowerUsing()) << "a second one cannot be fired now";
        return *p;
    }

    // Frames while it runs; the number of frames it took to end.
    int runOut(BasePowerUp& p, int limit = 2000) {
        // Returns 0 if the power-up is not running. The limit turns one that never ends into a
        // failed expectation instead of a hang; the longest in the table, 30 s, needs about 901
        // frames.
        int n = 0;
        while (p.powerState == BasePowerUp::ACTIVATING && n < limit) {
            frames(1);
            ++n;
        }
        return n;
    }

    CarData* car = nullptr;
};

// The end is seen in the frame after the time left reaches 0.
int framesFor(float seconds) { return static_cast<int>(std::ceil(seconds * 30.0f - 1e-3f)) + 1; }

TEST_F(PowerUpDriveTest, AccelerationHoldsItsMultiplierForItsDurationThenOne) {
    // A value other than 1 beforehand shows that the end writes 1 and does not bring back the 3.
    car->AccelerationMultiplier(3.0f);
    auto& p = fire<AccelerationPowerUp>(2);
    EXPECT_EQ(car->AccelerationMultiplier(), 100.0f);
    frames(300);
    EXPECT_EQ(p.powerState, BasePowerUp::ACTIVATING);
    EXPECT_EQ(car->AccelerationMultiplier(), 100.0f);
    // 300 frames at 30 per second are 10 s of the 20 s.
    EXPECT_NEAR(p.getPercent(), 0.5f, 0.01f);
    const int rest = runOut(p);
    // framesFor(20) is ceil(600 - 0.001) + 1 = 601, and the 300 frames already run count towards
    // it. One frame of slack covers rounding in the summed frame times.
    EXPECT_NEAR(300 + rest, framesFor(20.0f), 1);
    EXPECT_EQ(p.powerState, BasePowerUp::DISABLE);
    EXPECT_EQ(car->AccelerationMultiplier(), 1.0f) << "whatever it was before";
    EXPECT_FALSE(GameData::isPowerUsing());
}

TEST_F(PowerUpDriveTest, HandlingAndNitroRateRestoreExactlyWhatTheySaved) {
    car->HandlingFactor(0.37f);
    auto& handling = fire<HandlingPowerUp>(0);
    EXPECT_EQ(car->HandlingFactor(), 1.0f);
    EXPECT_NEAR(runOut(handling), framesFor(10.0f), 1);
    // Compared exactly: the saved value itself has to come back, not one recomputed with rounding.
    EXPECT_EQ(car->HandlingFactor(), 0.37f);

    // The second kind can be fired only because the first has run out; fire expects that nothing
    // is in use.
    car->NitroRate(2.5f);
    auto& rate = fire<NitroRatePowerUp>(1);
    EXPECT_FLOAT_EQ(car->NitroRate(), 2.5f * 0.70f);
    EXPECT_NEAR(runOut(rate), framesFor(20.0f), 1);
    EXPECT_EQ(car->NitroRate(), 2.5f);
}

TEST_F(PowerUpDriveTest, NitroMultiplierLiftsABurnAtOnceAndEndsOnTheStandardValue) {
    CarDataProbe::canDrive(*car) = true;
    car->NitroBar(80.0f);
    car->CarController()->useNitro(true);
    car->CarController()->handlingInfo.isNitroUsing = true;
    // Makes sure the burn is on before firing, otherwise the top speed below would say nothing
    // about a running burn.
    ASSERT_TRUE(car->CarController()->isNitroUsing());
    auto& p = fire<NitroMultiplierPowerUp>(0);
    EXPECT_EQ(car->NitroMultiplier(), 1.3f);
    // No frame has run since firing, so usePowerUp itself must have raised the top speed rather
    // than a later tick.
    EXPECT_FLOAT_EQ(car->CurrentTopSpeed(), car->InitialTopSpeed() * 1.3f);
    runOut(p);
    EXPECT_EQ(car->NitroMultiplier(), 1.2f);
}

TEST_F(PowerUpDriveTest, NitroTankFillsTheBarRunsOneFrameAndIsAlwaysWhole) {
    // Starting at 30 shows the upper bound: a full tank on top of it would be 130, and the bar
    // must read 100.
    car->NitroBar(30.0f);
    auto& p = fire<NitroTankPowerUp>(4);
    EXPECT_EQ(car->NitroBar(), 100.0f);
    // The duration is 0, so a share of time left would divide by zero; the answer is 1 both while
    // it runs and after it ends.
    EXPECT_EQ(p.getPercent(), 1.0f);
    frames(1);
    EXPECT_EQ(p.powerState, BasePowerUp::DISABLE);
    EXPECT_EQ(p.getPercent(), 1.0f);
}

TEST_F(PowerUpDriveTest, PolicePreventKeepsTheWantedBarEmptyWhileItRuns) {
    car->WantedBar(70.0f);
    auto& p = fire<PolicePreventPowerUp>(0);
    EXPECT_EQ(car->WantedBar(), 0.0f) << "emptied when fired, before the next police step can call them";
    for (int i = 0; i < 200; ++i) {
        // Adds 40 in every frame, so a single tick that fails to clear the bar is caught in that
        // frame. The 200 frames are about 6.7 s, all within the power-up's time.
        car->WantedBar(car->WantedBar() + 40.0f);
        frames(1);
        ASSERT_EQ(car->WantedBar(), 0.0f) << "frame " << i;
    }
    runOut(p);
    car->WantedBar(40.0f);
    frames(1);
    // A lower bound, since the car may raise the bar itself during that frame.
    EXPECT_GE(car->WantedBar(), 40.0f) << "free to fill again";
}

} // namespace
