#include <cmath>
#include <cstring>

#include "engine/physics/wheel_collider.hpp"
#include "physics_fixture.hpp"

using namespace engine;

namespace {

struct TestCar {
    Rigidbody* body = nullptr;
    std::vector<WheelCollider*> wheels;
};

// A 1000 kg box on four ray-cast wheels whose centres hang 0.5 m below the body's middle.
TestCar makeCar(const glm::vec3& pos, float spring = 30000.0f) {
    TestCar car;
    auto* root = GameObject::create("Car");
    root->transform().setPosition(pos);
    auto* hull = GameObject::create("Hull");
    hull->transform().setParent(&root->transform(), false);
    hull->addComponent<BoxCollider>()->setSize({1.8f, 0.6f, 4.0f});
    car.body = root->addComponent<Rigidbody>();
    car.body->setMass(1000.0f);
    car.body->setCenterOfMass({0, -0.2f, 0});
    const glm::vec3 corners[] = {{-0.8f, -0.3f, 1.4f}, {0.8f, -0.3f, 1.4f}, {-0.8f, -0.3f, -1.4f}, {0.8f, -0.3f, -1.4f}};
    for (const glm::vec3& c : corners) {
        auto* w = GameObject::create("Wheel");
        w->transform().setParent(&root->transform(), false);
        w->transform().setLocalPosition(c);
        auto* wc = w->addComponent<WheelCollider>();
        wc->setRadius(0.35f);
        wc->setSuspensionDistance(0.2f);
        wc->setSuspensionSpring({spring, 3000.0f, 0.5f});
        car.wheels.push_back(wc);
    }
    return car;
}

} // namespace

class WheelTest : public PhysicsTest {};

TEST_F(WheelTest, FrictionCurvePieces) {
    const WheelFrictionCurve c{0.4f, 1.0f, 0.8f, 0.5f, 2.0f};
    EXPECT_FLOAT_EQ(c.evaluate(0.0f), 0.0f);
    EXPECT_FLOAT_EQ(c.evaluate(0.2f), 1.0f);
    EXPECT_FLOAT_EQ(c.evaluate(-0.4f), 2.0f);
    EXPECT_FLOAT_EQ(c.evaluate(0.6f), 1.5f);
    EXPECT_FLOAT_EQ(c.evaluate(5.0f), 1.0f);
}

TEST_F(WheelTest, SettlesAtTargetRollsAndStops) {
    floorBox({400, 1, 400})->setLayer(9);
    TestCar car = makeCar({0, 1.2f, 0});
    frames(150);
    // Resting: each spring holds its share at the target position (half the travel).
    WheelHit hit;
    for (WheelCollider* w : car.wheels) {
        ASSERT_TRUE(w->getGroundHit(hit));
        EXPECT_EQ(hit.collider->gameObject().name(), "Floor");
        EXPECT_NEAR(w->compression(), 0.1f, 0.01f);
        EXPECT_NEAR(hit.force, 2452.5f, 150.0f);
        EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f);
    }
    EXPECT_NEAR(glm::length(car.body->velocity()), 0.0f, 0.02f);

    // Rear-wheel drive rolls it forward and spins the wheels.
    for (int i = 2; i < 4; ++i) car.wheels[i]->setMotorTorque(600.0f);
    frames(100);
    const float z = car.body->transform().position().z;
    EXPECT_GT(z, 3.0f);
    EXPECT_NEAR(car.body->transform().position().x, 0.0f, 0.15f);
    EXPECT_GT(car.body->transform().forward().z, 0.999f);
    EXPECT_GT(car.wheels[0]->rpm(), 10.0f);
    ASSERT_TRUE(car.wheels[2]->getGroundHit(hit));
    EXPECT_LT(hit.forwardSlip, 0.0f);

    // Brakes bring it to a stand without sliding sideways.
    for (WheelCollider* w : car.wheels) {
        w->setMotorTorque(0.0f);
        w->setBrakeTorque(3000.0f);
    }
    frames(150);
    EXPECT_LT(glm::length(car.body->velocity()), 0.05f);
    EXPECT_NEAR(car.body->transform().position().z, z + 0.0f, 8.0f);
    EXPECT_NEAR(car.wheels[0]->rpm(), 0.0f, 1.0f);
}

TEST_F(WheelTest, SteeringTurnsAndSideGripHolds) {
    floorBox({400, 1, 400});
    TestCar car = makeCar({0, 1.0f, 0});
    frames(30);
    car.body->setVelocity({0, 0, 10});
    car.wheels[0]->setSteerAngle(15.0f);
    car.wheels[1]->setSteerAngle(15.0f);
    frames(50);
    // Turned right (towards +x) and moving along its nose.
    const glm::vec3 fwd = car.body->transform().forward();
    EXPECT_GT(fwd.x, 0.3f);
    const glm::vec3 v = car.body->velocity();
    EXPECT_GT(glm::dot(glm::normalize(v), fwd), 0.97f);
}

// The tyre's forward axis follows every change of the steer angle, back to straight ahead too.
TEST_F(WheelTest, GroundHitForwardFollowsEachSteerAngle) {
    floorBox({400, 1, 400});
    TestCar car = makeCar({0, 1.0f, 0});
    frames(30);
    for (const float degrees : {0.0f, 30.0f, -45.0f, 30.0f, 0.0f, -0.0f}) {
        car.wheels[0]->setSteerAngle(degrees);
        frames(1);
        WheelHit hit;
        ASSERT_TRUE(car.wheels[0]->getGroundHit(hit)) << degrees;
        const glm::vec3 local = glm::inverse(car.body->transform().rotation()) * hit.forwardDir;
        const float radians = glm::radians(degrees);
        EXPECT_NEAR(local.x, std::sin(radians), 0.02f) << degrees;
        EXPECT_NEAR(local.z, std::cos(radians), 0.02f) << degrees;
    }
}

TEST_F(WheelTest, HardStopHoldsAHeavyLoadWithoutSinking) {
    floorBox({400, 1, 400});
    TestCar car = makeCar({0, 1.0f, 0}, 2000.0f);
    for (int i = 0; i < 120; ++i) {
        // Four times its weight pressed on each wheel, as the arcade down-force does.
        for (WheelCollider* w : car.wheels) car.body->addForceAtPosition({0, -40000, 0}, w->transform().position());
        frames(1);
    }
    float total = 0.0f;
    for (WheelCollider* w : car.wheels) {
        EXPECT_NEAR(w->compression(), 0.2f, 0.03f);
        WheelHit hit;
        ASSERT_TRUE(w->getGroundHit(hit));
        total += hit.force;
    }
    // The four loads carry the pressure and the weight (how they share it is not fixed).
    EXPECT_NEAR(total, 4 * 40000.0f + 9810.0f, 2000.0f);
    // Wheel centres at full compression sit one radius above the floor.
    EXPECT_NEAR(car.body->transform().position().y, 0.65f, 0.03f);
}

// The arcade car model presses each wheel with 100 kN, has no damper and turns the body by hand:
// the hard stops must carry it without sinking, bouncing or blowing up.
TEST_F(WheelTest, ArcadeDownForceAndHandTurnsStayStable) {
    floorBox({1000, 1, 1000});
    TestCar car = makeCar({0, 0.9f, 0}, 20000.0f);
    for (WheelCollider* w : car.wheels) {
        w->setSuspensionDistance(0.1f);
        w->setSuspensionSpring({20000.0f, 0.0f, 0.5f});
    }
    float lowest = 1e9f, highest = -1e9f;
    for (int i = 0; i < 400; ++i) {
        Transform& t = car.body->transform();
        for (WheelCollider* w : car.wheels) car.body->addForceAtPosition({0, -100000, 0}, w->transform().position());
        car.body->addForce(t.forward() * 4000.0f);
        if (i > 100) t.rotateAround(t.position() + t.right() * 20.0f, t.up(), 0.5f);
        frames(1);
        if (i > 50) {
            lowest = std::min(lowest, t.position().y);
            highest = std::max(highest, t.position().y);
        }
    }
    const glm::vec3 p = car.body->transform().position();
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
    EXPECT_GT(glm::length(glm::vec2(p.x, p.z)), 20.0f);
    EXPECT_LT(highest - lowest, 0.05f);
    EXPECT_NEAR(lowest, 0.65f, 0.03f); // on the hard stops: wheel centres one radius up
    // It follows its nose: the sideways grip holds under the load.
    const glm::vec3 v = car.body->velocity();
    EXPECT_GT(glm::dot(glm::normalize(glm::vec3(v.x, 0, v.z)), car.body->transform().forward()), 0.95f);
}

namespace {
std::vector<float> driveTwice() {
    engine::Engine::resetForTests();
    auto* floor = GameObject::create("Floor");
    floor->transform().setPosition({0, -0.5f, 0});
    floor->addComponent<BoxCollider>()->setSize({400, 1, 400});
    TestCar car = makeCar({0, 1.0f, 0});
    std::vector<float> poses;
    for (int i = 0; i < 300; ++i) {
        for (int w = 2; w < 4; ++w) car.wheels[w]->setMotorTorque(800.0f);
        for (int w = 0; w < 2; ++w) car.wheels[w]->setSteerAngle(i > 100 ? 12.0f : 0.0f);
        engine::Engine::runFrame(0.02f);
    }
    const glm::vec3 p = car.body->transform().position();
    const glm::quat r = car.body->transform().rotation();
    const glm::vec3 v = car.body->velocity();
    poses = {p.x, p.y, p.z, r.w, r.x, r.y, r.z, v.x, v.y, v.z, car.wheels[0]->rpm()};
    return poses;
}

// A short drive with the front wheels held at one steer angle: the body's pose and the front
// wheel's ground hit, as bits.
std::vector<float> driveHeld(float steer) {
    engine::Engine::resetForTests();
    auto* floor = GameObject::create("Floor");
    floor->transform().setPosition({0, -0.5f, 0});
    floor->addComponent<BoxCollider>()->setSize({400, 1, 400});
    TestCar car = makeCar({0, 1.0f, 0});
    for (int i = 0; i < 120; ++i) {
        for (int w = 2; w < 4; ++w) car.wheels[w]->setMotorTorque(800.0f);
        for (int w = 0; w < 2; ++w) car.wheels[w]->setSteerAngle(steer);
        engine::Engine::runFrame(0.02f);
    }
    const glm::vec3 p = car.body->transform().position();
    const glm::quat r = car.body->transform().rotation();
    WheelHit hit;
    car.wheels[0]->getGroundHit(hit);
    return {p.x, p.y, p.z, r.w, r.x, r.y, r.z, hit.forwardDir.x, hit.forwardDir.y, hit.forwardDir.z, hit.sidewaysSlip};
}
} // namespace

// Straight ahead is (0, 0, 1) without the trigonometry for +0; -0 takes the trigonometry.
TEST_F(WheelTest, SteerPlusAndMinusZeroDriveTheSameBitForBit) {
    const auto plus = driveHeld(0.0f);
    const auto minus = driveHeld(-0.0f);
    ASSERT_EQ(plus.size(), minus.size());
    EXPECT_EQ(std::memcmp(plus.data(), minus.data(), plus.size() * sizeof(float)), 0);
    EXPECT_GT(plus[2], 1.0f); // it drove off
}

TEST_F(WheelTest, SameDriveTwiceGivesTheSamePoseBitForBit) {
    const auto a = driveTwice();
    const auto b = driveTwice();
    ASSERT_EQ(a.size(), b.size());
    EXPECT_EQ(std::memcmp(a.data(), b.data(), a.size() * sizeof(float)), 0);
    EXPECT_GT(std::fabs(a[0]), 1.0f); // it turned away from the start line
}

TEST_F(WheelTest, AirborneWheelHasNoHitAndSpinsUnderTorque) {
    TestCar car = makeCar({0, 50, 0});
    car.body->setUseGravity(false);
    car.wheels[0]->setMotorTorque(100.0f);
    frames(10);
    WheelHit hit;
    EXPECT_FALSE(car.wheels[0]->getGroundHit(hit));
    EXPECT_FALSE(car.wheels[0]->isGrounded());
    EXPECT_GT(car.wheels[0]->rpm(), 100.0f);
    EXPECT_EQ(car.wheels[1]->rpm(), 0.0f);
}
