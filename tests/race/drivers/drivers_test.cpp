/*
 * Checks how drivers turn player input, headings and ray hits into throttle and steer. Tables
 * cover the plain functions first; the later tests put drivers on cars in a physics scene and call
 * getHandlingInput by hand. For a computer driver that call looks for obstacles, picks a side to
 * give way to, and adds the nudge and the pull towards its target to handlingInfo.steer. The steer
 * carries over from call to call, so tests that compare single results set it to 0 first.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "tests/race/car/car_fixture.hpp"
#include "engine/physics/box_collider.hpp"
#include "race/drivers/ai_car_controller.hpp"
#include "race/track/map.hpp"
#include "race/track/path.hpp"
#include "race/drivers/obstacle_info.hpp"
#include "race/drivers/player_car_controller.hpp"
#include "race/drivers/waypoint_steering.hpp"

using namespace vantorel;

TEST(HandlingInfoTest, TextForm) {
    HandlingInfo h;
    // Whole numbers print without a decimal point, and the flag prints with a capital letter.
    EXPECT_EQ(h.ToString(), "0_0_False");
    h.throttle = -0.5f;
    h.steer = 0.625f;
    h.isNitroUsing = true;
    EXPECT_EQ(h.ToString(), "-0.5_0.625_True");
}

TEST(SignedAngleTest, TargetsAroundTheCar) {
    const glm::vec3 forward(0, 0, 1), up(0, 1, 0);
    struct Case {
        glm::vec3 target;
        float angle;
    } cases[] = {{{0, 0, 1}, 0.0f}, {{1, 0, 0}, 270.0f}, {{-1, 0, 0}, 90.0f}, {{0, 0, -1}, 180.0f}, {{-1, 0, 1}, 45.0f}, {{1, 0, 1}, 315.0f}};
    // Angles run from 0 up to 360 and grow towards the car's left: with the car facing +z, a
    // target at -x gives 90 and one at +x gives 270.
    for (const Case& c : cases) EXPECT_NEAR(BaseCarController::SignedAngleBetween(c.target, forward, up), c.angle, 1e-3f);
}

TEST(WaypointSteeringTest, SteeringTargetsByAngle) {
    struct Case {
        float d;
        bool steers;
        float target;
    } cases[] = {{0.0f, true, 0.0f},     {359.999f, true, 0.0f}, {45.0f, true, -0.25f}, {315.0f, true, 0.25f},
                 {89.9f, true, -0.4994f}, {90.0f, false, 0.0f},  {180.0f, false, 0.0f}, {270.0f, false, 0.0f}};
    // Left of the nose the target is -d / 180, so 45 gives -0.25; right of it (360 - d) / 180, so
    // 315 gives +0.25. From 90 to 270, both included, the target is beside or behind the car and
    // the function returns false. The start value of 99 shows up if a true result comes without a
    // target being written.
    for (const Case& c : cases) {
        float t = 99.0f;
        EXPECT_EQ(WaypointSteering::steeringTarget(c.d, t), c.steers) << c.d;
        if (c.steers) {
            EXPECT_NEAR(t, c.target, 1e-3f) << c.d;
        }
    }
}

TEST(ObstacleInfoTest, AvoidanceDecisionForEveryRayCombination) {
    constexpr float kHit = 12.0f;
    struct Case {
        float left, straight, right;
        ObstacleInfo::ObstacleAvoidance decision;
    } cases[] = {
        {0, 0, 0, ObstacleInfo::STRAIGHT},         {0, kHit, 0, ObstacleInfo::LEFT},
        {0, 0, kHit, ObstacleInfo::LEFT},          {kHit, 0, 0, ObstacleInfo::STRAIGHT},
        {kHit, kHit, 0, ObstacleInfo::RIGHT},      {0, kHit, kHit, ObstacleInfo::LEFT},
        {kHit, 0, kHit, ObstacleInfo::STRAIGHT},   {5, 9, 3, ObstacleInfo::RIGHT},
        {4, 4, 4, ObstacleInfo::LEFT},             {6, 4, 4, ObstacleInfo::STRAIGHT},
    };
    // The rows fit one rule: the smallest of the three values wins, a tie goes to left, then
    // straight, then right, and three zeros mean straight on. A miss is 0 and so beats any hit: a
    // hit on the right alone leaves left and straight tied at 0, and left wins. For 5, 9, 3 the
    // answer is right.
    for (const Case& c : cases) {
        ObstacleInfo info;
        // Layers 12 and 11, opponents and the player, both count as obstacles.
        info.calculateAvoidancePriority(12, c.left, ObstacleInfo::LEFT);
        info.calculateAvoidancePriority(11, c.straight, ObstacleInfo::STRAIGHT);
        info.calculateAvoidancePriority(12, c.right, ObstacleInfo::RIGHT);
        EXPECT_EQ(info.getAvoidanceDirection(), c.decision) << c.left << " " << c.straight << " " << c.right;
    }
    // Police cars and anything else leave a slot at 0, as a miss does.
    ObstacleInfo info;
    info.calculateAvoidancePriority(14, 7.0f, ObstacleInfo::STRAIGHT);
    info.calculateAvoidancePriority(10, 7.0f, ObstacleInfo::LEFT);
    // Slot 0 belongs to the left ray and slot 1 to the straight one.
    EXPECT_EQ(info.obstacles[1], 0.0f);
    EXPECT_EQ(info.obstacles[0], 0.0f);
    EXPECT_FLOAT_EQ(WaypointSteering::avoidanceNudge(ObstacleInfo::LEFT), -0.2f);
    EXPECT_FLOAT_EQ(WaypointSteering::avoidanceNudge(ObstacleInfo::RIGHT), 0.2f);
    EXPECT_FLOAT_EQ(WaypointSteering::avoidanceNudge(ObstacleInfo::STRAIGHT), 0.0f);
}

TEST(PlayerDriverTest, TiltHasADeadZoneAndNoClamp) {
    struct Case {
        float x, sensitivity, steer;
    } cases[] = {{0.1f, 75, 0.0f}, {-0.1f, 75, 0.0f}, {0.2f, 75, 0.35f}, {-0.2f, 0, -0.2f}, {1.0f, 100, 2.0f}};
    // Outside the dead zone the steer is x * (1 + sensitivity / 100): 0.2 at 75 gives 0.35, and a
    // full tilt at 100 gives 2.0, beyond 1. A tilt of 0.1 still falls in the dead zone.
    for (const Case& c : cases) EXPECT_NEAR(PlayerCarController::tiltSteer(c.x, c.sensitivity), c.steer, 1e-5f) << c.x;
}

class DriverTest : public CarFixture {};

TEST_F(DriverTest, TouchSteerFollowsTheSensitivity) {
    CarData* car = makeCar();
    auto* driver = car->CarController();
    // Without settings the default sensitivity of 75 applies.
    driver->steerLeft();
    EXPECT_FLOAT_EQ(driver->handlingInfo.steer, -0.625f);
    // A button sets the steer and does not add to it: right straight after left gives 0.625, not
    // 0.
    driver->steerRight();
    EXPECT_FLOAT_EQ(driver->handlingInfo.steer, 0.625f);
    driver->stopSteer();
    EXPECT_FLOAT_EQ(driver->handlingInfo.steer, 0.0f);
    // Touch steering leaves the steer to the buttons.
    driver->steerRight();
    driver->getHandlingInput();
    EXPECT_FLOAT_EQ(driver->handlingInfo.steer, 0.625f);
}

TEST_F(DriverTest, BrakeStopsNitroAndReleaseDrives) {
    CarData* car = makeCar();
    ScriptedDriver* driver = script(car);
    run();
    EXPECT_FLOAT_EQ(driver->handlingInfo.throttle, 0.0f);
    driver->useBrake(false);
    EXPECT_FLOAT_EQ(driver->handlingInfo.throttle, 1.0f); // even without a brake before
    CarDataProbe::canDrive(*car) = true;
    car->NitroBar(60.0f);
    driver->useNitro(true);
    // Makes sure the nitro did start; otherwise the check after the brake would pass without the
    // brake stopping anything.
    ASSERT_TRUE(driver->isNitroUsing());
    driver->useBrake(true);
    EXPECT_FALSE(driver->isNitroUsing());
    EXPECT_TRUE(driver->isBrakeUsing());
}

TEST_F(DriverTest, ComputerDriverNudgesAwayFromACarAhead) {
    CarData* car = makeCar(1);
    auto* ai = dynamic_cast<AICarController*>(car->CarController());
    ASSERT_NE(ai, nullptr);
    // A car on the opponent layer straight ahead, both side rays free: nudge left every frame.
    auto* other = engine::GameObject::create("Ahead");
    other->setLayer(BaseCarData::ENEMY_CAR_LAYER);
    // The box is 1 m deep and centred 10 m ahead, so its near face, where the ray hits, is at 9.5
    // m.
    other->transform().setPosition({0, 0.45f, 10.0f});
    other->addComponent<engine::BoxCollider>()->setSize({1.0f, 1.0f, 1.0f});
    frames(1);
    ai->handlingInfo.steer = 0.0f;
    ai->getHandlingInput();
    EXPECT_EQ(ai->steering().obstacleAvoidance, ObstacleInfo::LEFT);
    EXPECT_FLOAT_EQ(ai->steering().distanceRaycast, 20.0f);
    EXPECT_NEAR(ai->steering().obstacleInfo.obstacles[1], 10.0f - 0.5f, 0.05f);
    EXPECT_FLOAT_EQ(ai->handlingInfo.steer, -0.2f); // no path: the nudge alone
    // The steer is left as it was, so the second nudge adds to the first.
    ai->getHandlingInput();
    EXPECT_FLOAT_EQ(ai->handlingInfo.steer, -0.4f);

    // The same car on the police layer is no obstacle.
    other->setLayer(BaseCarData::POLICE_CAR_LAYER);
    frames(1);
    // Straight on nudges by 0, so the steer stays at -0.4 and does not return to the middle.
    ai->getHandlingInput();
    EXPECT_EQ(ai->steering().obstacleAvoidance, ObstacleInfo::STRAIGHT);
    EXPECT_FLOAT_EQ(ai->handlingInfo.steer, -0.4f);
}

// The car turns at most a fixed rate whatever its speed: a fast car must steer harder for the same
// heading error, or it runs wide into the barriers.
TEST_F(DriverTest, AboveFullSteerSpeedTheSteeringGrowsWithTheSpeed) {
    auto* map = engine::GameObject::create("Map")->addComponent<Map>();
    auto* path = engine::GameObject::create("Main")->addComponent<Path>();
    path->waypointList.push_back(Waypoint{true, 1.0f, {30, 0.45f, 100}}); // about 17 degrees right
    path->waypointList.push_back(Waypoint{true, 1.0f, {60, 0.45f, 200}});
    map->path.push_back(path);
    CarData* car = makeCar(1);
    script(car);
    game_->map = map;
    AICarController ai(car);
    ai.game = game_;
    // The speed is written directly and no frame runs, so the car stays put and the heading error
    // is the same in each call. Only the speed can change the result.
    auto steerAt = [&](float speed) {
        CarDataProbe::velocityMagnitude(*car) = speed;
        ai.handlingInfo.steer = 0.0f;
        ai.getHandlingInput();
        return ai.handlingInfo.steer;
    };
    // The base speed must lie below FULL_STEER_SPEED, or this value would already be scaled up.
    const float slow = steerAt(20.0f);
    // With a slow value of 0 the multiples below would hold for any scaling.
    ASSERT_GT(slow, 0.05f);
    EXPECT_FLOAT_EQ(steerAt(WaypointSteering::FULL_STEER_SPEED), slow) << "up to it, the steering as the angle gives it";
    // Above FULL_STEER_SPEED the steer is multiplied by speed / FULL_STEER_SPEED, here by 2 and
    // then by 3.
    EXPECT_NEAR(steerAt(2.0f * WaypointSteering::FULL_STEER_SPEED), 2.0f * slow, 1e-4f);
    EXPECT_NEAR(steerAt(3.0f * WaypointSteering::FULL_STEER_SPEED), 3.0f * slow, 1e-4f);
}

// Released from the grid, a computer driver aims beside the waypoints in the lane it stood in and
// gives way only to the player's car; once moved (a respawn, a path change) it heads for the path.
TEST_F(DriverTest, AComputerDriverLeavesTheGridInItsOwnLane) {
    auto* map = engine::GameObject::create("Map")->addComponent<Map>();
    auto* path = engine::GameObject::create("Main")->addComponent<Path>();
    // The last waypoint lies behind the car, so the stretch into waypoint 0 runs along +z, the way
    // the car faces.
    for (const float z : {40.0f, 80.0f, 120.0f, -40.0f}) path->waypointList.push_back(Waypoint{true, 1.0f, {0, 0.45f, z}});
    map->path.push_back(path);
    CarData* car = makeCar(1, {3, 0.45f, 0}); // 3 m beside the path, facing along it
    script(car);
    game_->map = map;
    AICarController ai(car);
    ai.game = game_;
    auto steer = [&] {
        frames(1);
        ai.handlingInfo.steer = 0.0f;
        ai.getHandlingInput();
        return ai.handlingInfo.steer;
    };
    // Aiming at waypoint 0 itself, 3 m to the left and 40 m ahead, would steer about 4 degrees
    // left. Shifted by the lane, the aim is dead ahead and the steer is 0.
    EXPECT_NEAR(steer(), 0.0f, 1e-3f) << "straight along its lane";
    EXPECT_NE(ai.steering().startLane(), 0.0f);

    auto* ahead = engine::GameObject::create("Ahead");
    ahead->transform().setPosition({3, 0.45f, 10});
    ahead->addComponent<engine::BoxCollider>()->setSize({1.0f, 1.0f, 1.0f});
    ahead->setLayer(BaseCarData::ENEMY_CAR_LAYER);
    EXPECT_NEAR(steer(), 0.0f, 1e-3f) << "a computer car ahead keeps a lane of its own";
    ahead->setLayer(BaseCarData::PLAYER_CAR_LAYER);
    EXPECT_NEAR(steer(), -0.2f, 1e-3f) << "the player's car is given way to";
    // Taken out so that the next steer comes from the waypoint alone, without a nudge.
    ahead->setActive(false);

    ai.setNextWaypoint(0);
    EXPECT_EQ(ai.steering().startLane(), 0.0f);
    // About 4.3 degrees to the left gives roughly -4.3 / 180 = -0.024, clear of the -0.01 limit.
    EXPECT_LT(steer(), -0.01f) << "moved, it heads for the path's waypoint on its left";
    // The player's auto-steer and the police never take a lane.
    EXPECT_EQ(WaypointSteering().startLane(), 0.0f);
}

TEST_F(DriverTest, PoliceAimAtTheNearPlayerAndOtherwiseFollowTheirWaypoints) {
    // A main path whose next waypoint lies ahead on the left.
    auto* mapObject = engine::GameObject::create("Map");
    Map* map = mapObject->addComponent<Map>();
    auto* path = engine::GameObject::create("Main")->addComponent<Path>();
    path->waypointList.push_back(Waypoint{true, 1.0f, {-40, 0.45f, 60}});
    path->waypointList.push_back(Waypoint{true, 1.0f, {-80, 0.45f, 120}});
    map->path.push_back(path);

    struct Case {
        float playerX, playerZ;
        bool aimsAtPlayer;
    } cases[] = {{17.0f, 16.0f, true}, {18.0f, 17.5f, false}}; // 23.3 m and 25.1 m away, clear of the rays
    // The player is ahead on the right and the waypoint ahead on the left, so the sign of the
    // steer alone tells which one the police car aims at. The two distances lie on either side of
    // the range at which it turns to the player.
    for (const Case& c : cases) {
        CarData* player = makeCar(0, {c.playerX, 0.45f, c.playerZ});
        CarData* police = makeCar(10, {0, 0.45f, 0});
        police->isPolice = true;
        auto ai = std::make_unique<AICarController>(police);
        script(player); // the race driver with its manager
        ai->game = game_;
        game_->map = map;
        auto& cars = game_->carManager->player;
        if (cars.empty()) cars.resize(1);
        // The police driver finds its target in slot 0 of the manager's list, so the new player
        // car is entered there by hand.
        cars[0] = &player->gameObject();
        ai->getHandlingInput();
        // Right (positive) towards the player, left (negative) towards the waypoint.
        EXPECT_EQ(ai->handlingInfo.steer > 0.0f, c.aimsAtPlayer) << c.playerZ << " steer " << ai->handlingInfo.steer;
        // A steer of 0 would pass the check above in the far case, so it is ruled out here.
        EXPECT_NE(ai->handlingInfo.steer, 0.0f);
        engine::GameObject::destroy(&player->gameObject());
        engine::GameObject::destroy(&police->gameObject());
        // The slot is emptied before the frame runs, so that the manager holds no pointer to the
        // destroyed car.
        cars[0] = nullptr;
        frames(1);
    }
}
