#include "race/drivers/vehicle_controller.hpp"

#include <glm/geometric.hpp>

#include "engine/core/maths.hpp"
#include "engine/core/ref.hpp"
#include "tests/race/track/track_object_fixture.hpp"

using namespace vantorel;
using vantorel::testing::TrackObjectTest;

// A traffic car on a square loop of 40 m sides, 1 m above the ground plane.
class VehicleControllerTest : public TrackObjectTest {
protected:
    Path* loop = nullptr;
    VehicleController* vehicle = nullptr;
    std::vector<engine::GameObject*> wheels;

    VehicleController* makeVehicle(int start, bool reverse, float speed, const glm::vec3& at = {5, 1.5f, 5}, bool gravity = false) {
        loop = makePath("TrafficLoop", {{0, 1, 0}, {40, 1, 0}, {40, 1, 40}, {0, 1, 40}}, 2.0f);
        engine::GameObject* go = engine::GameObject::create("TrafficCar");
        go->setLayer(10);
        go->transform().setPosition(at);
        go->addComponent<engine::BoxCollider>()->setSize({2, 1.5f, 4.4f});
        auto* body = go->addComponent<engine::Rigidbody>();
        body->setMass(1500.0f);
        body->setUseGravity(gravity);
        vehicle = go->addComponent<VehicleController>();
        vehicle->path = loop;
        vehicle->speed = speed;
        vehicle->currentWaypoint = start;
        vehicle->isReverse = reverse;
        wheels.clear();
        for (int w = 0; w < 4; ++w) {
            engine::GameObject* wheel = engine::GameObject::create("Wheel");
            wheel->transform().setParent(&go->transform(), false);
            vehicle->wheel.push_back(wheel);
            wheels.push_back(wheel);
        }
        return vehicle;
    }
};

TEST_F(VehicleControllerTest, StartsOnItsWaypointFacingAlongTheLoopAtItsOwnHeight) {
    for (bool reverse : {false, true}) {
        reset();
        makeVehicle(1, reverse, 10.0f);
        frames(1);
        const engine::Transform& t = vehicle->transform();
        // Moved to waypoint 1's x and z (height kept), facing from waypoint 0 towards it.
        EXPECT_NEAR(t.position().x, 40.0f, 0.3f);
        EXPECT_NEAR(t.position().z, 0.0f, 0.3f);
        EXPECT_NEAR(t.position().y, 1.5f, 1e-4f);
        EXPECT_GT(glm::dot(t.forward(), glm::vec3(1, 0, 0)), 0.99f) << reverse;
    }
    reset();
    makeVehicle(0, false, 10.0f);
    frames(1);
    // Index 0 looks from the last waypoint.
    EXPECT_GT(glm::dot(vehicle->transform().forward(), glm::vec3(0, 0, -1)), 0.99f);
}

TEST_F(VehicleControllerTest, DrivesFlatAtItsSpeedTurningAtMostFiveDegreesAStep) {
    makeVehicle(1, false, 10.0f);
    frames(1);
    // Standing on waypoint 1: the index moves on and the car does not move in that step.
    EXPECT_EQ(vehicle->currentWaypoint, 2);
    glm::vec3 last = vehicle->transform().position();
    glm::quat lastTurn = vehicle->transform().rotation();
    float biggestTurn = 0.0f;
    for (int i = 0; i < 60; ++i) {
        frames(1);
        const glm::vec3 now = vehicle->transform().position();
        EXPECT_NEAR(now.y, last.y, 1e-4f);
        EXPECT_NEAR(glm::length(now - last), 10.0f * 0.02f, 1e-3f);
        EXPECT_FLOAT_EQ(vehicle->Velocity().y, 0.0f);
        biggestTurn = std::max(biggestTurn, engine::Quat::angle(lastTurn, vehicle->transform().rotation()));
        last = now;
        lastTurn = vehicle->transform().rotation();
    }
    // It had to turn 90 degrees to head for waypoint 2: turning, but never more than 5 a step.
    EXPECT_GT(biggestTurn, 4.9f);
    EXPECT_LE(biggestTurn, 5.0f + 1e-3f);
    EXPECT_GT(glm::dot(vehicle->transform().forward(), glm::vec3(0, 0, 1)), 0.99f);
    // Its wheels spin about their own x axis: 10 m/s x 40 degrees a second.
    EXPECT_GT(engine::Quat::angle(engine::Quat::identity(), wheels[0]->transform().localRotation()), 1.0f);
}

TEST_F(VehicleControllerTest, EveryWheelSpinsAboutItsOwnAxleFromItsOwnPose) {
    // Wheels starting alike turn alike; one mounted turned about y spins about its own axle.
    makeVehicle(2, false, 10.0f);
    const glm::quat start[4] = {engine::Quat::identity(), engine::Quat::identity(), engine::Quat::euler(0, 90, 0),
                                engine::Quat::identity()};
    for (int w = 0; w < 4; ++w) wheels[w]->transform().setLocalRotation(start[w]);
    frames(10);
    for (int w = 0; w < 4; ++w) {
        const glm::quat now = wheels[w]->transform().localRotation();
        const glm::vec3 axle = start[w] * glm::vec3(1, 0, 0);
        EXPECT_GT(glm::dot(now * glm::vec3(1, 0, 0), axle), 0.9999f) << "wheel " << w;
        EXPECT_GT(engine::Quat::angle(start[w], now), 1.0f) << "wheel " << w << " did not spin";
    }
}

TEST_F(VehicleControllerTest, DrivingBackwardsWrapsFromTheFirstWaypointToTheLast) {
    makeVehicle(0, true, 10.0f);
    frames(1);
    EXPECT_EQ(vehicle->currentWaypoint, 3);
    frames(250);
    EXPECT_EQ(vehicle->currentWaypoint, 2);
}

TEST_F(VehicleControllerTest, ThePlayersCarTipsItOverAndItIsBackOnItsWaypointTwoSecondsLater) {
    makeVehicle(2, false, 0.5f, {5, 1.5f, 5});
    frames(1);
    const glm::vec3 start = vehicle->transform().position();
    CarData* player = makeCar("Player", 0, 11, start + glm::vec3(-6, 0, 0));
    bodyOf(player).setVelocity({15, 0, 0});
    int frame = 0;
    while (!vehicle->IsCrash() && frame++ < 40) frames(1);
    ASSERT_TRUE(vehicle->IsCrash());
    frames(5);
    // Lifted at one corner: it spins.
    EXPECT_GT(glm::length(vehicle->getComponent<engine::Rigidbody>()->angularVelocity()), 0.5f);
    frames(85);
    EXPECT_TRUE(vehicle->IsCrash());
    for (int i = 0; i < 15 && vehicle->IsCrash(); ++i) frames(1);
    EXPECT_FALSE(vehicle->IsCrash());
    // Put back at the waypoint it was heading for.
    ASSERT_EQ(vehicle->currentWaypoint, 3);
    EXPECT_NEAR(vehicle->transform().position().x, 0.0f, 0.5f);
    EXPECT_NEAR(vehicle->transform().position().z, 40.0f, 0.5f);
}

TEST_F(VehicleControllerTest, AnOpponentOnlyMarksACrashForASecondAndABusIgnoresEverything) {
    for (bool bus : {false, true}) {
        reset();
        makeVehicle(2, false, 0.5f);
        vehicle->isBus = bus;
        frames(1);
        CarData* opponent = makeCar("Opponent", 1, 12, vehicle->transform().position() + glm::vec3(-6, 0, 0));
        bodyOf(opponent).setVelocity({15, 0, 0});
        bool crashed = false;
        for (int i = 0; i < 30; ++i) {
            frames(1);
            crashed = crashed || vehicle->IsCrash();
        }
        EXPECT_EQ(crashed, !bus);
        bodyOf(opponent).setVelocity(glm::vec3(0.0f));
        opponent->transform().setPosition({0, -200, 0});
        frames(40);
        EXPECT_FALSE(vehicle->IsCrash());
    }
}

TEST_F(VehicleControllerTest, AloneOnTheGroundItRidesItsHeightAndIsAFullBodyAgainBeforeACarArrives) {
    staticBox("Ground", 9, {20, -0.5f, 20}, {200, 1, 200});
    makeVehicle(1, false, 10.0f, {40, 1.0f, 0}, true);
    engine::Rigidbody& body = *vehicle->getComponent<engine::Rigidbody>();
    frames(60);
    ASSERT_TRUE(vehicle->isResting());
    EXPECT_TRUE(body.isKinematic());
    // Still on its lane at its speed, its box on the ground.
    for (int i = 0; i < 20; ++i) {
        const glm::vec3 before = vehicle->transform().position();
        frames(1);
        const glm::vec3 now = vehicle->transform().position();
        EXPECT_NEAR(now.y, 0.75f, 0.01f);
        EXPECT_NEAR(glm::length(now - before), 10.0f * 0.02f, 1e-3f);
    }

    // A car coming at it from beyond the wake radius: a full body well before the car is there.
    const auto comeAtIt = [&](CarData* car) {
        car->transform().setPosition(vehicle->transform().position() + glm::vec3(0, 0.2f, VehicleController::WAKE_RADIUS + 5.0f));
        bodyOf(car).setVelocity({0, 0, -30});
        for (int frame = 0; vehicle->isResting() && frame < 20; ++frame) frames(1);
        ASSERT_FALSE(vehicle->isResting());
        EXPECT_FALSE(body.isKinematic());
        EXPECT_GT(glm::length(car->transform().position() - vehicle->transform().position()), 30.0f);
    };
    CarData* player = makeCar("Player", 0, 11, {0, -200, 0});
    comeAtIt(player);

    // The car turns away: the vehicle settles and rests again.
    player->transform().setPosition({0, -200, 0});
    bodyOf(player).setVelocity(glm::vec3(0.0f));
    for (int frame = 0; !vehicle->isResting() && frame < 20; ++frame) frames(1);
    EXPECT_TRUE(vehicle->isResting());

    // It comes back and hits it: knocked over as ever.
    comeAtIt(player);
    for (int frame = 0; !vehicle->IsCrash() && frame < 100; ++frame) frames(1);
    ASSERT_TRUE(vehicle->IsCrash());
    frames(5);
    EXPECT_GT(glm::length(body.angularVelocity()), 0.5f);
}
