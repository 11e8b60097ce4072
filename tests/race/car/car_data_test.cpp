/*
 * Drives the car model through its gauges, speed tables, timers, wheels and contacts and checks
 * the values that come out. A typical test makes a car through the fixture, swaps in a scripted
 * driver with script(), sets top speed and acceleration with tune(), and then either steps the
 * world with run() and frames() or calls an update directly after writing a speed through
 * CarDataProbe. A frame lasts a thirtieth of a second, which is why 30 of them stand for one
 * second in the expected values. GameData options and AlikeWheels::drawn are reached without an
 * object, so they are state shared between cars, and options read during set-up have to be written
 * before makeCar().
 */
#include <cmath>
#include <cstring>

#include <glm/gtc/quaternion.hpp>

#include <gtest/gtest.h>

#include "car_fixture.hpp"
#include "engine/audio/audio.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/audio/null_audio_device.hpp"
#include "engine/audio/sound_bank.hpp"
#include "engine/core/log.hpp"
#include "engine/core/time.hpp"
#include "race/car/alike_wheels.hpp"
#include "race/sound_manager.hpp"
#include "race/car/car_info.hpp"
#include "race/drivers/ai_car_controller.hpp"
#include "race/drivers/player_car_controller.hpp"

using namespace vantorel;

// Adds nothing to CarFixture; the name groups these tests in one suite. GoogleTest builds a fresh
// fixture per test, but not per row of a table, so loops that need an untouched world call reset()
// and SetUp() themselves.
class CarDataTest : public CarFixture {};

TEST_F(CarDataTest, GaugesKeepToTheirRange) {
    CarData* car = makeCar();
    struct Case {
        // The three gauges share the closed range 0 to 100: 130 is stored as 100 and -5 as 0,
        // while both ends and a fraction such as 42.5 pass unchanged.
        float written, stored;
    } cases[] = {{130.0f, 100.0f}, {-5.0f, 0.0f}, {100.0f, 100.0f}, {0.0f, 0.0f}, {42.5f, 42.5f}};
    for (const Case& c : cases) {
        car->NitroBar(c.written);
        car->WantedBar(c.written);
        car->PoliceCaughtBar(c.written);
        EXPECT_EQ(car->NitroBar(), c.stored) << c.written;
        EXPECT_EQ(car->WantedBar(), c.stored) << c.written;
        EXPECT_EQ(car->PoliceCaughtBar(), c.stored) << c.written;
    }
}

TEST_F(CarDataTest, AccelerationFactorClimbsUntilItReachesItsInitialValue) {
    CarData* car = makeCar();
    // In these rows the value held before the write decides the result: below the initial value
    // the written number is stored as it is, otherwise the initial value is stored. So 1.1 takes
    // the overshoot to 1.5, and the next write of 1.6 finds 1.5 above 1.2 and settles on 1.2.
    struct Case {
        float current, initial, written, stored;
    } cases[] = {
        {0.5f, 1.2f, 0.7f, 0.7f},  // climbing
        {1.1f, 1.2f, 1.5f, 1.5f},  // a step past the initial value is taken once
        {1.5f, 1.2f, 1.6f, 1.2f},  // then the initial value holds
        {1.2f, 1.2f, 0.0f, 1.2f},  // a brake at full factor changes nothing
        {0.6f, 1.2f, 0.0f, 0.0f},  // a brake early in the ramp restarts it
        {0.6f, 1.2f, -5.0f, -5.0f}, // a hard stop early in the ramp
    };
    for (const Case& c : cases) {
        // The field is written directly because the setter is the thing under test and could
        // refuse the starting value. Both the current and the initial value must be in place
        // before the setter runs, as it compares them.
        car->currentAccelerationFactor = c.current;
        car->InitialAccelerationFactor(c.initial);
        car->CurrentAccelerationFactor(c.written);
        EXPECT_FLOAT_EQ(car->CurrentAccelerationFactor(), c.stored) << c.current << " <- " << c.written;
    }
}

TEST_F(CarDataTest, PickUpsAndObstaclesCount) {
    CarData* car = makeCar();
    car->NitroEarned(0.0f);
    car->NitroEarned(0.0f);
    EXPECT_EQ(car->TotalNumberNitroEarned(), 2); // even when the amount is unchanged

    // An obstacle hit gives 3 nitro, or 6 with the double option: 50 becomes 53, then 59. The last
    // hit would make 99 into 105, which the gauge cuts to 100.
    car->NitroBar(50.0f);
    car->TotalObstacleCollision(1);
    EXPECT_FLOAT_EQ(car->NitroBar(), 53.0f);
    EXPECT_EQ(car->TotalObstacleCollision(), 1);
    GameData::IsDoubleNitro(true);
    car->TotalObstacleCollision(2);
    EXPECT_FLOAT_EQ(car->NitroBar(), 59.0f);
    car->NitroBar(99.0f);
    car->TotalObstacleCollision(3);
    EXPECT_FLOAT_EQ(car->NitroBar(), 100.0f);
    EXPECT_FLOAT_EQ(car->LastObstacleCollisionTime(), engine::Time::timeSinceLevelLoad());
}

TEST_F(CarDataTest, GearsFollowTheTopSpeedInForce) {
    CarData* car = makeCar();
    script(car);
    // Both speeds are set before SetupGearsSpeed() because the table follows the speed in force,
    // and the initial one is what the car returns to when nitro or a slower computer speed ends.
    car->initialTopSpeed = car->currentTopSpeed = 305.0f;
    car->nitroMultiplier = 1.2f;
    car->SetupGearsSpeed();
    ASSERT_EQ(car->gearSpeedTable().size(), 5u);
    // The first gear ends at a quarter of the top speed, 76.25, and the fifth at about 232.6. The
    // factor 0.7626953125 equals 1 - 0.75^5, which fits gears that each cover a quarter of the
    // speed still remaining.
    EXPECT_NEAR(car->gearSpeedTable()[0], 305.0f / 4.0f, 1e-3f);
    EXPECT_NEAR(car->gearSpeedTable()[4], 0.7626953125f * 305.0f, 1e-3f);
    const float base = car->engineForceTable()[0];
    EXPECT_NEAR(base, 305.0f * 305.0f / 16.0f / 0.7626953125f, 0.5f); // about 7623

    // Nitro is refused at exactly 10 and accepted above; it raises the cap by 1.2 and the base by 1.44.
    CarDataProbe::canDrive(*car) = true;
    car->NitroBar(10.0f);
    car->useNitro(true);
    EXPECT_FALSE(car->CarController()->handlingInfo.isNitroUsing);
    EXPECT_FLOAT_EQ(car->CurrentTopSpeed(), 305.0f);
    car->NitroBar(10.01f);
    car->useNitro(true);
    EXPECT_TRUE(car->CarController()->handlingInfo.isNitroUsing);
    EXPECT_FLOAT_EQ(car->CurrentTopSpeed(), 366.0f);
    // The base force goes with the square of the top speed, so 366 / 305 = 1.2 gives 1.2 * 1.2 =
    // 1.44. This also shows that switching nitro on rebuilds the force table and doesn't merely
    // raise the cap.
    EXPECT_NEAR(car->engineForceTable()[0] / base, 1.44f, 1e-4f);
    car->useNitro(false);
    EXPECT_FLOAT_EQ(car->CurrentTopSpeed(), 305.0f);
    EXPECT_NEAR(car->engineForceTable()[0], base, 1e-2f);

    // Off the ground neither nitro nor the brake is taken.
    CarDataProbe::canDrive(*car) = false;
    car->NitroBar(50.0f);
    car->useNitro(true);
    EXPECT_FALSE(car->CarController()->handlingInfo.isNitroUsing);

    // A changed computer speed rebuilds the gears, with the fifth now at about 152.5, and the
    // second argument comes back through needSlower(). The reset has to undo both, or the car
    // would go on being told to slow down.
    car->changeAISpeed(200.0f, true);
    EXPECT_NEAR(car->gearSpeedTable()[4], 0.7626953125f * 200.0f, 1e-3f);
    EXPECT_TRUE(car->needSlower());
    car->resetAISpeed();
    EXPECT_FLOAT_EQ(car->CurrentTopSpeed(), 305.0f);
    EXPECT_FALSE(car->needSlower());
}

TEST_F(CarDataTest, SetUpBuildsNamedWheelsAndStats) {
    // Both options are set before makeCar(), since the stats and the nitro gauge are filled while
    // the car is set up.
    GameData::IsTuningKit(true);
    GameData::IsNitroFull(true);
    CarData* car = makeCar();
    ASSERT_EQ(car->allWheels().size(), 4u);
    // The order of the wheel list matters to its users: index 0 is the front left wheel, which
    // steers, and index 3 is a driven one. The front spring checked here is twice as stiff as the
    // one at index 2.
    EXPECT_TRUE(car->allWheels()[0].steerWheel);
    EXPECT_TRUE(car->allWheels()[3].driveWheel);
    EXPECT_EQ(car->allWheels()[0].wheelCollider->gameObject().name(), "FrontLeft Collider");
    EXPECT_EQ(car->allWheels()[0].wheelCollider->gameObject().layer(), BaseCarData::PLAYER_CAR_LAYER);
    EXPECT_EQ(car->frontWheels[0]->parent()->gameObject().name(), "FrontLeft Steer Column");
    EXPECT_FLOAT_EQ(car->allWheels()[0].wheelCollider->suspensionSpring().spring, 20000.0f);
    EXPECT_FLOAT_EQ(car->allWheels()[2].wheelCollider->suspensionSpring().spring, 10000.0f);
    EXPECT_FLOAT_EQ(car->allWheels()[2].wheelCollider->suspensionDistance(), 0.1f);
    // The player's car without a profile drives the first car; the tuning kit gives its row.
    const TuningKitStats& kit = CarData::tuningKitStats(GameData::getCarName(0));
    EXPECT_FLOAT_EQ(car->InitialTopSpeed(), kit.topSpeed);
    // The rate is in gauge units per second, so a full gauge of 100 lasts nitroSeconds; a kit with
    // 5 seconds, say, would give a rate of 20.
    EXPECT_FLOAT_EQ(car->NitroRate(), 100.0f / kit.nitroSeconds);
    EXPECT_FLOAT_EQ(car->brokenGlassForce, kit.topSpeed / 3.0f);
    EXPECT_EQ(car->turnSpeedDegree, 15);
    EXPECT_FLOAT_EQ(car->NitroBar(), 100.0f);
    EXPECT_FLOAT_EQ(car->airForce().y, 40000.0f);
    // The forward part of the air force is checked as a range, with 50000 allowed and 200000 not,
    // while the upward part has one exact value.
    EXPECT_GE(car->airForce().z, 50000.0f);
    EXPECT_LT(car->airForce().z, 200000.0f);
    EXPECT_NE(dynamic_cast<PlayerCarController*>(car->CarController()), nullptr);

    CarData* other = makeCar(1, {10, 0.45f, 0});
    EXPECT_EQ(other->turnSpeedDegree, 70);
    // The auto-steered player's car turns as a computer car does.
    GameData::IsAutoSteer(true);
    EXPECT_EQ(makeCar(0, {-10, 0.45f, 0})->turnSpeedDegree, 70);
    EXPECT_FLOAT_EQ(other->HandlingFactor(), 1.0f);
    EXPECT_GE(other->InitialAccelerationFactor(), 0.5f);
    EXPECT_LE(other->InitialAccelerationFactor(), 2.0f);
}

TEST_F(CarDataTest, CarOnFlatGroundReachesAndHoldsItsTopSpeed) {
    CarData* car = makeCar();
    script(car);
    // The top speed is given in km/h and the simulation measures m/s: 160 / 3.6 is about 44.4, so
    // the limits below come to about 45.7 and 40 m/s.
    tune(car, 160.0f, 1.5f);
    run();
    float top = 0.0f;
    // Twenty seconds of driving, looking at the speed after every frame. Checking just the last
    // frame would miss a brief overshoot of the cap on the way.
    for (int i = 0; i < 30 * 20; ++i) {
        frames(1);
        top = std::max(top, car->VelocityMagnitude());
    }
    // The cap acts on the measured speed of each step (throttle 0 is full thrust); the thrust
    // added in the capped step still acts, so a step may end up to its 1.26 m/s above the cap
    // (less the drag), where an uncapped car runs on towards 56 m/s.
    EXPECT_LE(top, 160.0f / 3.6f + 1.3f);
    EXPECT_GT(speed(car), 0.9f * 160.0f / 3.6f);
    EXPECT_GT(car->transform().position().z, 100.0f);
    EXPECT_TRUE(car->canDriveNow());
    EXPECT_FLOAT_EQ(car->CurrentAccelerationFactor(), 1.5f);

    // Braking (not drifting) pushes backwards with half the base: the car stops and reverses.
    auto* driver = static_cast<ScriptedDriver*>(car->CarController());
    // The cast holds because script() put a ScriptedDriver in the car above and nothing has
    // replaced it since.
    driver->useBrake(true);
    EXPECT_FLOAT_EQ(driver->handlingInfo.throttle, -0.5f);
    frames(30 * 15);
    EXPECT_LT(car->RelativeVelocity().z, 0.0f);
}

TEST_F(CarDataTest, SteerTurnsTheCarWithinItsTurnRate) {
    struct Case {
        int id;
        float steer;
    } cases[] = {{0, 0.5f}, {0, -0.5f}, {1, 0.5f}, {0, 0.0f}};
    for (const Case& c : cases) {
        // The world is rebuilt for each row, so speed, heading and driver from the last turn
        // cannot leak into the next measurement. Pointers to the car and driver are therefore
        // fetched again as well.
        reset();
        SetUp();
        CarData* car = makeCar(c.id);
        ScriptedDriver* driver = script(car);
        tune(car, 120.0f, 2.0f);
        run();
        frames(90);
        const glm::vec3 before = car->transform().forward();
        driver->handlingInfo.steer = c.steer;
        frames(15);
        const glm::vec3 after = car->transform().forward();
        // Heading is the angle of the forward vector from +z towards +x, so a positive steer must
        // give a positive yaw. The product with the steer below then checks the direction for both
        // signs at once.
        const float yaw = glm::degrees(std::atan2(after.x, after.z) - std::atan2(before.x, before.z));
        if (c.steer == 0.0f) {
            EXPECT_NEAR(yaw, 0.0f, 0.5f);
            continue;
        }
        EXPECT_GT(yaw * c.steer, 0.0f) << "steer " << c.steer << " turns the car the other way";
        // At most turnSpeedDegree / 10 rad/s times the steer, over half a second.
        const float bound = glm::degrees(car->turnSpeedDegree / 10.0f * std::abs(c.steer) * 0.5f);
        EXPECT_LE(std::abs(yaw), bound + 1.0f) << c.id;
        // At a steer of 0.5 the angle is 75 degrees and the radius about 3.11; at -0.5 it is 105
        // degrees, whose sine is the same, so left and right turns share one radius.
        EXPECT_NEAR(CarDataProbe::turnRadius(*car), 3.0f / std::sin(glm::radians(90.0f - 30.0f * c.steer)), 1e-4f);
    }
}

TEST_F(CarDataTest, ComputerSteerIsClampedForTheModel) {
    CarData* car = makeCar(1);
    ScriptedDriver* driver = script(car);
    run();
    // Beyond 1 the turn radius formula breaks down: a steer of 3 would give 3 / sin(0). The model
    // therefore works on a clamped copy, while the controller keeps its own 3.4, and a single
    // frame asks the driver just once.
    driver->handlingInfo.steer = 3.4f; // nudges add up without bound
    frames(1);
    EXPECT_FLOAT_EQ(car->currentSteer(), 1.0f);
    EXPECT_FLOAT_EQ(driver->handlingInfo.steer, 3.4f);
    EXPECT_EQ(driver->calls, 1);
    EXPECT_TRUE(std::isfinite(car->transform().position().x));
}

TEST_F(CarDataTest, WheelsShowTheSteerAndTheSpinFromTheirOwnPose) {
    // An axle's wheels start alike and are turned alike; one set apart still turns from its own pose.
    struct Case {
        float frontRightStart, rearRightStart; // spin angles (degrees) the right wheels start from
    } cases[] = {{0.0f, 0.0f}, {30.0f, 50.0f}, {0.0f, 50.0f}};
    for (const Case& c : cases) {
        reset();
        SetUp();
        CarData* car = makeCar();
        ScriptedDriver* driver = script(car);
        run();
        // Start angles are written after run() so that set-up cannot overwrite them. The largest,
        // 50 degrees plus the spin of one frame, stays below 90, where reading Euler angles back
        // from a rotation becomes ambiguous.
        car->frontWheels[0]->setLocalEulerAngles({0.0f, 0.0f, 0.0f});
        car->rearWheels[0]->setLocalEulerAngles({0.0f, 0.0f, 0.0f});
        car->frontWheels[1]->setLocalEulerAngles({c.frontRightStart, 0.0f, 0.0f});
        car->rearWheels[1]->setLocalEulerAngles({c.rearRightStart, 0.0f, 0.0f});
        driver->handlingInfo.steer = 0.5f;
        CarDataProbe::velocityMagnitude(*car) = 6.0f;
        // Calls the update without a physics step, so the speed written through the probe is the
        // one the wheels see. With a frame of a thirtieth of a second the spin is 6 * 100 / 30 =
        // 20 degrees, and the front wheels yaw by 0.5 * 15 = 7.5.
        car->update();
        const float spin = 6.0f * 100.0f * engine::Time::deltaTime(); // degrees
        const float yaw = 0.5f * static_cast<float>(car->turnSpeedDegree);
        struct Expected {
            const engine::Transform* wheel;
            float spinFrom, yaw;
        } expected[] = {{car->frontWheels[0], 0.0f, yaw},
                        {car->frontWheels[1], c.frontRightStart, yaw},
                        {car->rearWheels[0], 0.0f, 0.0f},
                        {car->rearWheels[1], c.rearRightStart, 0.0f}};
        for (const Expected& e : expected) {
            const glm::vec3 angles = e.wheel->localEulerAngles();
            EXPECT_NEAR(angles.x, e.spinFrom + spin, 1e-2f) << e.wheel->gameObject().name() << " from " << e.spinFrom;
            EXPECT_NEAR(angles.y, e.yaw, 1e-2f) << e.wheel->gameObject().name() << " from " << e.spinFrom;
        }
    }
}

TEST_F(CarDataTest, UndrawnWheelsStayAsTheyAreAndTheCarDrivesTheSame) {
    // A race run without drawing leaves the wheel meshes alone: nothing the car does reads them.
    struct Drive {
        glm::vec3 position, velocity;
        glm::quat rotation;
        bool wheelsTurned;
    };
    auto drive = [&](bool drawn) {
        reset();
        SetUp();
        AlikeWheels::drawn = drawn;
        CarData* car = makeCar();
        ScriptedDriver* driver = script(car);
        run();
        // Copies taken before the drive, one wheel from each axle, so that a change on either axle
        // shows up in the comparison afterwards.
        const glm::quat front = car->frontWheels[0]->localRotation(), rear = car->rearWheels[1]->localRotation();
        driver->handlingInfo.throttle = 1.0f;
        driver->handlingInfo.steer = 0.4f;
        frames(90);
        // Both flags demand the same of the two axles, so if just one of them moves, neither flag
        // is set and the check fails in either mode.
        const bool turned = car->frontWheels[0]->localRotation() != front && car->rearWheels[1]->localRotation() != rear;
        const bool still = car->frontWheels[0]->localRotation() == front && car->rearWheels[1]->localRotation() == rear;
        // The switch outlives this car, so it goes back to true before the lambda returns;
        // otherwise later tests would run with wheels that don't turn.
        AlikeWheels::drawn = true;
        EXPECT_TRUE(drawn ? turned : still) << (drawn ? "drawn" : "undrawn");
        return Drive{car->transform().position(), car->rigidbody->velocity(), car->transform().rotation(), turned};
    };
    const Drive drawn = drive(true), undrawn = drive(false);
    // Without this check two cars that never moved would compare equal and prove nothing.
    EXPECT_GT(glm::length(drawn.velocity), 5.0f);
    // The bytes are compared because the two runs must agree exactly, with no tolerance. The
    // members are taken one at a time, since padding around the bool in Drive has no defined
    // content.
    EXPECT_EQ(std::memcmp(&drawn.position, &undrawn.position, sizeof drawn.position), 0);
    EXPECT_EQ(std::memcmp(&drawn.velocity, &undrawn.velocity, sizeof drawn.velocity), 0);
    EXPECT_EQ(std::memcmp(&drawn.rotation, &undrawn.rotation, sizeof drawn.rotation), 0);
}

TEST_F(CarDataTest, AirTimeEndsOnTheFirstWheelHitOfTheGround) {
    CarData* car = makeCar();
    script(car);
    run();
    car->transform().setPosition({0, 6.0f, 0});
    car->rigidbody->setVelocities(glm::vec3(0.0f), glm::vec3(0.0f));
    car->IsFly(true);
    const float began = engine::Time::timeSinceLevelLoad();
    // A second start must leave flyTime alone, or repeated calls during one jump would keep moving
    // its beginning and shorten the measured duration.
    car->IsFly(true); // no second start
    EXPECT_FLOAT_EQ(car->flyTime, began);
    int frame = 0;
    // The limit of 300 frames, ten seconds, makes a car that never lands fail the test instead of
    // looping for ever.
    while (car->IsFly() && frame < 300) {
        frames(1);
        ++frame;
    }
    // The lift stays below the weight, so the car comes down and lands on its wheels.
    EXPECT_FALSE(car->IsFly());
    EXPECT_LT(frame, 300);
    EXPECT_GT(car->FlyDuration(), 0.5f);
    EXPECT_FLOAT_EQ(car->TotalFlyTime(), car->FlyDuration());
    // Ending an air time that is already over must not add its duration to the total a second
    // time.
    car->IsFly(false); // nothing to end
    EXPECT_FLOAT_EQ(car->TotalFlyTime(), car->FlyDuration());
}

TEST_F(CarDataTest, DriftLastsHalfASecondPastHardSteering) {
    CarData* car = makeCar();
    ScriptedDriver* driver = script(car);
    tune(car, 120.0f, 2.0f);
    run();
    frames(60);
    driver->handlingInfo.steer = 0.2f; // not hard
    frames(2);
    // A steer of 0.2 doesn't count as hard and leaves no trace in lastSteer, whereas the 0.6 that
    // follows lets the brake start a drift.
    EXPECT_EQ(car->lastSteer, 0.0f);
    driver->handlingInfo.steer = 0.6f;
    frames(2);
    driver->useBrake(true);
    frames(1);
    ASSERT_TRUE(car->IsDrift());
    driver->useBrake(false);
    frames(10);
    EXPECT_TRUE(car->IsDrift()); // still steering hard
    driver->handlingInfo.steer = 0.0f;
    const float stopped = engine::Time::timeSinceLevelLoad();
    while (car->IsDrift()) frames(1);
    // The half second runs from the moment the steering is released, not from the start of the
    // drift. An end is noticed at a frame boundary, hence a tolerance of two and a half frames,
    // about 0.08 s.
    EXPECT_NEAR(engine::Time::timeSinceLevelLoad() - stopped, 0.5f, 2.5f * kFrame);
    EXPECT_GT(car->TotalDriftTime(), 0.3f);
    // With a single drift the total equals its duration, which shows that it was booked once.
    EXPECT_FLOAT_EQ(car->TotalDriftTime(), car->DriftDuration());
}

TEST_F(CarDataTest, DriftBegunAfterHardSteeringLastsOneSecond) {
    CarData* car = makeCar();
    ScriptedDriver* driver = script(car);
    tune(car, 120.0f, 2.0f);
    run();
    frames(60);
    driver->handlingInfo.steer = 0.6f;
    frames(1);
    // The wheel is straight again for three frames before the brake goes on, so the drift can
    // start only because the earlier hard steering is remembered.
    driver->handlingInfo.steer = 0.0f;
    frames(3);
    driver->useBrake(true);
    frames(1);
    ASSERT_TRUE(car->IsDrift());
    driver->useBrake(false);
    const float began = car->driftTime;
    while (car->IsDrift()) frames(1);
    EXPECT_NEAR(car->DriftDuration(), 1.0f, 2.5f * kFrame);
    // driftTime holds the start of the drift and must not move while it lasts, or the duration
    // would come out short.
    EXPECT_FLOAT_EQ(car->driftTime, began);
}

TEST_F(CarDataTest, StuckTimerRisesWhenSlowAndFallsFiveTimesFaster) {
    CarData* car = makeCar();
    script(car);
    run();
    // Slow for 2.5 s, then 0.5 s at 5 m/s clears it.
    CarDataProbe::velocityMagnitude(*car) = 4.9f;
    for (int i = 0; i < 75; ++i) car->UpdateCarData(kFrame);
    EXPECT_NEAR(car->stuckTime, 2.5f, 1e-3f);
    CarDataProbe::velocityMagnitude(*car) = 5.0f;
    for (int i = 0; i < 15; ++i) car->UpdateCarData(kFrame);
    EXPECT_LE(car->stuckTime, 1e-3f);
    car->UpdateCarData(kFrame);
    EXPECT_FLOAT_EQ(car->stuckTime, 0.0f);

    // The police hold keeps the timer still.
    game_->carManager->isPoliceCaught = true;
    CarDataProbe::velocityMagnitude(*car) = 0.0f;
    for (int i = 0; i < 120; ++i) car->UpdateCarData(kFrame);
    EXPECT_FLOAT_EQ(car->stuckTime, 0.0f);

    // The police car counts as an opponent does, out of catch range of the player (25 m).
    const glm::vec3 player = car->transform().position();
    game_->carManager->player.assign(1, &car->gameObject());
    // Exactly 25 m counts as out of range and 24.9 m as within it, so the two halves of this check
    // sit on either side of the limit.
    CarData* police = makeCar(10, player + glm::vec3(0, 0, 25.0f));
    police->isPolice = true;
    script(police);
    police->stuckTime = 0.0f;
    CarDataProbe::velocityMagnitude(*police) = 1.0f;
    for (int i = 0; i < 30; ++i) police->updateEnemyCarData(kFrame);
    EXPECT_NEAR(police->stuckTime, 1.0f, 1e-3f);
    // Held against the player within range, it is not stuck: the timer keeps its value.
    police->transform().setPosition(player + glm::vec3(0, 0, 24.9f));
    for (int i = 0; i < 30; ++i) police->updateEnemyCarData(kFrame);
    EXPECT_NEAR(police->stuckTime, 1.0f, 1e-3f);
}

// A car on its side cannot drive on however fast it slides, and one that gains no ground along its
// path for 6 s is stuck wherever it is: both are put back on the track.
TEST_F(CarDataTest, ACarOnItsSideOrWithoutProgressIsStuckWhateverItsSpeed) {
    CarData* car = makeCar();
    script(car);
    run();
    auto& manager = *game_->carManager;
    manager.player.assign(1, &car->gameObject());
    manager.carInfo.resize(1);
    manager.carInfo[0] = std::make_unique<CarInfo>(game_, &car->gameObject());
    // At 40 m/s the speed rule alone would let the timer fall, so any rise comes from the tilt.
    // The limit lies between the two angles tried: 65 degrees counts as on its side, 55 does not.
    CarDataProbe::velocityMagnitude(*car) = 40.0f;
    car->stuckTime = 0.0f;
    car->transform().setRotation(glm::angleAxis(glm::radians(65.0f), glm::vec3(0, 0, 1)));
    for (int i = 0; i < 30; ++i) car->UpdateCarData(kFrame);
    EXPECT_NEAR(car->stuckTime, 1.0f, 1e-3f) << "on its side";
    car->transform().setRotation(glm::angleAxis(glm::radians(55.0f), glm::vec3(0, 0, 1)));
    for (int i = 0; i < 30; ++i) car->UpdateCarData(kFrame);
    EXPECT_LE(car->stuckTime, 0.0f) << "leaning, still on its wheels";

    car->transform().setRotation(glm::quat(1, 0, 0, 0));
    // One more update of a thirtieth of a second cannot carry the timer from 0.1 s below the limit
    // past it, so the respawn count must still be zero here.
    manager.carInfo[0]->secondsWithoutProgress = CarData::STALL_SECONDS - 0.1f;
    car->UpdateCarData(kFrame);
    EXPECT_EQ(manager.playerRespawns, 0);
    manager.carInfo[0]->secondsWithoutProgress = CarData::STALL_SECONDS + 0.1f;
    car->UpdateCarData(kFrame);
    EXPECT_EQ(manager.playerRespawns, 1);
    // If the counter were not cleared by the respawn, the next update would find it above the
    // limit again and put the car back once more.
    EXPECT_FLOAT_EQ(manager.carInfo[0]->secondsWithoutProgress, 0.0f) << "counted afresh from the respawn";
}

TEST_F(CarDataTest, WantedAndNitroGainsOfThePlayerRules) {
    CarData* car = makeCar();
    script(car);
    run();
    struct Case {
        float speed;
        bool fly, doubleNitro;
        // Gains over one second, that is 30 updates. Exactly 30 m/s earns no wanted points and
        // 30.5 earns 1; in the air nitro grows by 20, or 40 with the double option.
        float wantedPerSecond, nitroPerSecond;
    } cases[] = {
        {30.0f, false, false, 0.0f, 0.0f},
        {30.5f, false, false, 1.0f, 0.0f},
        {10.0f, true, false, 0.0f, 20.0f},
        {10.0f, true, true, 0.0f, 40.0f},
    };
    for (const Case& c : cases) {
        GameData::IsDoubleNitro(c.doubleNitro);
        // The field is written directly, which sets the state without starting an air time as
        // IsFly(true) does.
        car->isFly = c.fly;
        car->WantedBar(0.0f);
        car->NitroBar(0.0f);
        car->stuckTime = 0.0f;
        CarDataProbe::velocityMagnitude(*car) = c.speed;
        for (int i = 0; i < 30; ++i) car->UpdateCarData(kFrame);
        EXPECT_NEAR(car->WantedBar(), c.wantedPerSecond, 1e-3f) << c.speed;
        EXPECT_NEAR(car->NitroBar(), c.nitroPerSecond, 1e-3f) << c.speed;
    }
}

TEST_F(CarDataTest, CrashThresholdIsTheTopSpeedInKmhOverThree) {
    CarData* car = makeCar();
    script(car);
    struct Case {
        float force;
        bool protectedFromCrash, crash;
    } cases[] = {{101.6f, false, false}, {101.7f, false, true}, {300.0f, true, false}};
    for (const Case& c : cases) {
        GameData::IsProtectedFromCrash(c.protectedFromCrash);
        // 305 / 3 is about 101.67, so 101.6 stays below the threshold and 101.7 passes it. The
        // last row shows that protection holds even at a far larger force.
        car->brokenGlassForce = 305.0f / 3.0f;
        car->InitialAccelerationFactor(2.0f);
        // A crash is seen by the factor falling to 0. It starts at 1.0, below its initial 2.0,
        // because at the full value the guarded setter would turn a written 0 back into the
        // initial one.
        car->currentAccelerationFactor = 1.0f;
        car->activateBrokenGlassEffect(c.force);
        EXPECT_EQ(car->CurrentAccelerationFactor() == 0.0f, c.crash) << c.force;
    }
}

TEST_F(CarDataTest, ResetStuckAndPoliceHoldClearTheCar) {
    CarData* car = makeCar();
    ScriptedDriver* driver = script(car);
    run();
    // Nitro is taken only on the ground and with more than 10 in the gauge. Both are arranged here
    // so that the check after the reset sees nitro switched off and not merely never switched on.
    CarDataProbe::canDrive(*car) = true;
    car->NitroBar(50.0f);
    driver->useNitro(true);
    driver->handlingInfo.steer = 0.7f;
    car->isWrongWay = true;
    car->stuckTime = 2.0f;
    car->isDrift = true;
    car->driftRemainTime = 0.3f;
    car->InitialAccelerationFactor(1.0f);
    car->currentAccelerationFactor = 1.0f;
    car->resetStuck();
    EXPECT_FALSE(car->isWrongWay);
    EXPECT_FLOAT_EQ(car->stuckTime, 0.0f);
    EXPECT_FALSE(car->isDrift);
    EXPECT_FLOAT_EQ(car->driftRemainTime, 0.3f); // directly, without the drift's bookkeeping
    EXPECT_FLOAT_EQ(car->TotalDriftTime(), 0.0f);
    EXPECT_FLOAT_EQ(driver->handlingInfo.steer, 0.0f);
    EXPECT_FALSE(driver->handlingInfo.isNitroUsing);
    EXPECT_FLOAT_EQ(driver->handlingInfo.throttle, 1.0f);
    EXPECT_FLOAT_EQ(car->CurrentAccelerationFactor(), 0.0f); // bypasses the guarded setter

    car->WantedBar(60.0f);
    car->PoliceCaughtBar(90.0f);
    car->policeCaught();
    EXPECT_FLOAT_EQ(car->WantedBar(), 0.0f);
    EXPECT_FLOAT_EQ(car->PoliceCaughtBar(), 0.0f);
    // The vertical axis is left free, so a held car can still settle on its springs while it can
    // neither slide nor turn. freezeAll() below locks that axis too and deactivates the object.
    EXPECT_EQ(car->rigidbody->constraints(), engine::RigidbodyConstraints::FreezePositionX |
                                                 engine::RigidbodyConstraints::FreezePositionZ |
                                                 engine::RigidbodyConstraints::FreezeRotation);
    car->freezeAll();
    EXPECT_EQ(car->rigidbody->constraints(), engine::RigidbodyConstraints::FreezeAll);
    EXPECT_FALSE(car->gameObject().activeSelf());
}

TEST_F(CarDataTest, ContactsReactByTheLayerTheyMeet) {
    struct Case {
        int layer;
        // The least gain expected from the contact; zero means the gauge must not move at all.
        float wanted;
        bool stopped;
    } cases[] = {{BaseCarData::SCENERY_LAYER, 3.0f, false},
                 {BaseCarData::OBSTACLE_LAYER, 0.0f, false},
                 {BaseCarData::HARD_COLLIDER_LAYER, 0.0f, true},
                 {0, 0.0f, false}};
    for (const Case& c : cases) {
        reset();
        SetUp();
        auto* wall = engine::GameObject::create("Wall");
        wall->setLayer(c.layer);
        wall->transform().setPosition({0, 1.0f, 60.0f});
        wall->addComponent<engine::BoxCollider>()->setSize({20, 2, 1});
        CarData* car = makeCar();
        ScriptedDriver* driver = script(car);
        // 100 km/h is about 27.8 m/s, below the 30 m/s at which speed itself earns wanted points,
        // so a gain here can come only from the contact.
        tune(car, 100.0f, 2.0f);
        run();
        frames(150);
        const glm::vec3 p = car->transform().position();
        EXPECT_LT(p.z, 60.0f) << "layer " << c.layer << ": went through the wall";
        EXPECT_GT(p.z, 50.0f) << "layer " << c.layer << ": never reached the wall";
        if (c.wanted > 0.0f) {
            // A lower bound, since the car may touch the wall more than once within the five
            // seconds.
            EXPECT_GE(car->WantedBar(), c.wanted) << "layer " << c.layer;
        } else {
            EXPECT_FLOAT_EQ(car->WantedBar(), 0.0f) << "layer " << c.layer;
        }
        if (c.stopped) {
            EXPECT_FLOAT_EQ(driver->handlingInfo.throttle, 1.0f) << "the brake is let go";
        }
    }
}

TEST_F(CarDataTest, AHeldBrakeStartsItsSoundOnce) {
    engine::Audio::install(nullptr);
    engine::SoundBank::registerAll();
    CarData* car = makeCar();
    ScriptedDriver* driver = script(car);
    auto* sounds = engine::GameObject::create("Sounds")->addComponent<SoundManager>();
    sounds->brake = engine::GameObject::create("Brake")->addComponent<engine::AudioSource>();
    sounds->brake->setClip(engine::Audio::load("Sound/Brake"));
    game_->soundManager = sounds;
    run();
    auto& device = *engine::Audio::nullDevice();
    // Plays are counted as a difference, so sounds started before this point don't matter.
    const std::size_t before = device.playCount("Sound/Brake");
    for (int i = 0; i < 5; ++i) {
        driver->useBrake(true); // the brake button, every frame it is held
        frames(1);
    }
    EXPECT_EQ(device.playCount("Sound/Brake"), before + 1);
    driver->useBrake(false);
    // Letting go re-arms the sound: the press straight after the release plays it again, even with
    // no frame in between.
    driver->useBrake(true);
    EXPECT_EQ(device.playCount("Sound/Brake"), before + 2);
}

TEST_F(CarDataTest, AnAirTimeBegunOnTheGroundLastsHalfASecondBeforeAWheelEndsIt) {
    CarData* car = makeCar();
    script(car);
    run();
    // An air time high above the ground, ended by a body contact rather than by the wheels.
    car->transform().setPosition({0, 4.0f, 0});
    car->IsFly(true);
    frames(2);
    // Ends the first air time by hand after two frames. The two seconds that follow let the car
    // drop and settle, so the second air time starts with wheels on the ground and must not
    // inherit anything from the first.
    car->IsFly(false);
    frames(60);
    // A ramp then sets the car airborne while its wheels still touch it.
    car->IsFly(true);
    frames(3);
    // A wheel contact in the first frames must not end the air time, or a jump from a ramp would
    // be over as it began. After 33 frames, 1.1 s, it has ended, and its duration is the half
    // second minimum.
    EXPECT_TRUE(car->IsFly());
    frames(30);
    EXPECT_FALSE(car->IsFly());
    EXPECT_NEAR(car->FlyDuration(), 0.5f, 2.5f * kFrame);
}

TEST_F(CarDataTest, TheFinishHandOverGivesThePlayersCarToAComputerDriverAt250) {
    CarData* car = makeCar();
    script(car);
    run();
    car->stuckTime = 2.0f;
    // Declared before the hand-over so that messages logged during the call are captured.
    engine::LogCapture log;
    car->changeController();
    EXPECT_EQ(log.count("EnemySpeedDescription"), 0u) << "the player's car has no opponent row";
    EXPECT_NE(dynamic_cast<AICarController*>(car->CarController()), nullptr);
    EXPECT_FLOAT_EQ(car->CurrentTopSpeed(), 250.0f);
    // The initial speed changes along with the current one; were it left alone, a later
    // resetAISpeed() would bring the old top speed back. The fifth gear follows at about 190.7.
    EXPECT_FLOAT_EQ(car->InitialTopSpeed(), 250.0f);
    EXPECT_NEAR(car->gearSpeedTable()[4], 0.7626953125f * 250.0f, 1e-3f);
    EXPECT_EQ(car->turnSpeedDegree, 70);
    EXPECT_FLOAT_EQ(car->HandlingFactor(), 1.0f);
    EXPECT_GE(car->InitialAccelerationFactor(), 0.5f);
    EXPECT_LE(car->InitialAccelerationFactor(), 2.0f);
    EXPECT_FLOAT_EQ(car->stuckTime, 0.0f);
    // The new controller must point back to this same car.
    EXPECT_EQ(car->CarController()->carData, car);
}
