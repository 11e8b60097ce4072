#include <algorithm>
#include <memory>
#include <vector>

#include <gtest/gtest.h>
#include <btBulletDynamicsCommon.h>

#include "engine/physics/wheel_hard_stops.hpp"

using namespace engine;

namespace {

using Lanes = BodyVelocityLanes::Lanes;

struct OneByOne {
    std::vector<float> impulses;
    std::vector<bool> letGo; // pushed in some pass, back to no impulse at the end
    BodyVelocityLanes velocity;
};

// The hard stops solved the plain way: every stop's approach read from the body's velocity, every
// impulse applied to it as it is found.
OneByOne solveOneByOne(BodyVelocityLanes velocity, Lanes fall, const std::vector<WheelHardStop>& stops) {
    OneByOne out{std::vector<float>(stops.size(), 0.0f), std::vector<bool>(stops.size(), false), velocity};
    std::vector<bool> pushed(stops.size(), false);
    for (int pass = 0; pass < 8; ++pass) {
        bool changed = false;
        for (std::size_t i = 0; i < stops.size(); ++i) {
            const WheelHardStop& s = stops[i];
            float& impulse = out.impulses[i];
            const float vn = BodyVelocityLanes::dot(out.velocity.velocityAt(s.rel) + fall, s.normal);
            const float denom = out.velocity.impulseDenominator(s.rel, s.normal);
            if ((vn >= s.bias && impulse == 0.0f) || denom <= 0.0f) continue;
            const float total = std::max(0.0f, impulse + (s.bias - vn) / denom);
            const float change = total - impulse;
            impulse = total;
            pushed[i] = pushed[i] || total > 0.0f;
            if (change == 0.0f) continue;
            out.velocity.applyImpulse(s.normal * change, s.rel);
            changed = true;
        }
        if (!changed) break;
    }
    for (std::size_t i = 0; i < stops.size(); ++i) out.letGo[i] = pushed[i] && out.impulses[i] == 0.0f;
    return out;
}

struct Stop {
    btVector3 rel;
    float bias;
};

struct Case {
    const char* name;
    btVector3 tiltAxis;
    float tilt;
    btVector3 linear, angular, normal;
    std::vector<Stop> stops;
    int letGo; // the stop that must be pushed and then released by the others, or -1
};

void expectNear(Lanes expected, Lanes got, float scale, const char* what) {
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(expected[i], got[i], 1e-5f * scale) << what << " lane " << i;
}

} // namespace

// Solving on the effective mass matrix is the same sequence of passes as solving on the body,
// rounded differently: the same impulses and the same velocities after them, to a few parts in a
// million, whether stops share the load, lift one another off or never act. Bodies solved
// together get exactly what each gets alone.
TEST(WheelHardStops, MatrixFormGivesTheImpulsesOfTheOneByOneForm) {
    const btVector3 up(0, 1, 0);
    const btVector3 slope = btVector3(0.21f, 0.95f, -0.14f).normalized();
    const std::vector<Stop> fourCorners = {
        {{0.81f, -0.62f, 1.43f}, -1.5f}, {{-0.79f, -0.60f, 1.41f}, -0.3f},
        {{0.80f, -0.61f, -1.38f}, 0.4f}, {{-0.82f, -0.63f, -1.40f}, -2.5f}};
    const Case cases[] = {
        {"one wheel", {1, 0, 0}, 0.0f, {2.0f, -6.0f, 11.0f}, {0.4f, 0.1f, -0.3f}, up, {{{0.8f, -0.6f, 1.4f}, -2.0f}}, -1},
        {"four wheels landing", {1, 0, 0}, 0.0f, {0.5f, -7.5f, 18.0f}, {0.9f, -0.2f, 1.3f}, up, fourCorners, -1},
        {"tilted body on a slope", {0.3f, 0.2f, 1.0f}, 0.35f, {4.0f, -3.0f, -9.0f}, {-0.7f, 2.1f, 0.5f}, slope, fourCorners, -1},
        // Rolling onto its right side: the inner right wheel takes load first, then the outer one,
        // coming down faster, lifts it clear; the left wheels rise away and never act.
        {"a wheel lifted off by its neighbour", {1, 0, 0}, 0.0f, {0.0f, -1.0f, 5.0f}, {0.0f, 0.0f, -4.0f}, up,
         {{{0.3f, -0.6f, 0.0f}, -1.9f}, {{0.9f, -0.6f, 0.1f}, -0.5f}, {{-0.8f, -0.6f, 1.4f}, -1.0f}, {{-0.8f, -0.6f, -1.4f}, -1.0f}},
         0},
        {"six wheels", {0.1f, 1.0f, 0.2f}, 0.6f, {1.0f, -5.0f, 7.0f}, {0.3f, -0.8f, 0.6f}, up,
         {{{0.8f, -0.6f, 1.9f}, -1.0f}, {{-0.8f, -0.6f, 1.9f}, -0.2f}, {{0.8f, -0.6f, 0.0f}, 0.3f},
          {{-0.8f, -0.6f, 0.0f}, -2.2f}, {{0.8f, -0.6f, -1.9f}, -0.7f}, {{-0.8f, -0.6f, -1.9f}, 0.0f}},
         -1},
    };
    const Lanes fall = BodyVelocityLanes::load(btVector3(0.0f, -9.81f * 0.02f, 0.0f));
    struct Body {
        btBoxShape shape{btVector3(0.9f, 0.35f, 2.1f)};
        std::unique_ptr<btDefaultMotionState> motion;
        std::unique_ptr<btRigidBody> rb;
        std::vector<WheelHardStop> stops;
    };
    std::vector<std::unique_ptr<Body>> bodies;
    for (const Case& c : cases) {
        auto& b = *bodies.emplace_back(std::make_unique<Body>());
        btVector3 inertia;
        b.shape.calculateLocalInertia(1150.0f, inertia);
        b.motion = std::make_unique<btDefaultMotionState>(
            btTransform(btQuaternion(c.tiltAxis.normalized(), c.tilt), btVector3(30.0f, 2.0f, -12.0f)));
        b.rb = std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(1150.0f, b.motion.get(), &b.shape, inertia));
        b.rb->setLinearVelocity(c.linear);
        b.rb->setAngularVelocity(c.angular);
        for (const Stop& s : c.stops)
            b.stops.push_back(
                {BodyVelocityLanes::load(b.rb->getWorldTransform().getBasis() * s.rel), BodyVelocityLanes::load(c.normal), s.bias});
    }

    // Each body alone against the plain way.
    std::vector<std::vector<WheelHardStop>> alone;
    std::vector<BodyVelocityLanes> aloneVelocity;
    for (std::size_t k = 0; k < bodies.size(); ++k) {
        const Case& c = cases[k];
        SCOPED_TRACE(c.name);
        const Body& b = *bodies[k];
        const OneByOne expected = solveOneByOne(BodyVelocityLanes(*b.rb), fall, b.stops);
        BodyVelocityLanes velocity(*b.rb);
        std::vector<WheelHardStop> stops = b.stops;
        const HardStopBody one{&velocity, fall, stops};
        solveWheelHardStops({&one, 1});

        const float largest = *std::max_element(expected.impulses.begin(), expected.impulses.end());
        ASSERT_GT(largest, 100.0f); // every case carries the body
        for (std::size_t i = 0; i < stops.size(); ++i)
            EXPECT_NEAR(expected.impulses[i], stops[i].impulse, 1e-5f * largest) << "stop " << i;
        if (c.letGo >= 0) {
            EXPECT_TRUE(expected.letGo[c.letGo]);
        }
        // The velocities left: of the centre of mass, and at each wheel.
        const float speed = c.linear.length() + 1.0f;
        expectNear(expected.velocity.velocityAt(Lanes{}), velocity.velocityAt(Lanes{}), speed, "centre");
        for (const WheelHardStop& s : stops) expectNear(expected.velocity.velocityAt(s.rel), velocity.velocityAt(s.rel), speed, "wheel");
        alone.push_back(stops);
        aloneVelocity.push_back(velocity);
    }

    // All of them, three times over, in one call: bodies solved side by side (some settling passes
    // before others, in full and part-filled batches) come out exactly as each did alone.
    std::vector<BodyVelocityLanes> velocities;
    std::vector<std::vector<WheelHardStop>> stops;
    for (int copy = 0; copy < 3; ++copy)
        for (const auto& b : bodies) {
            velocities.emplace_back(*b->rb);
            stops.push_back(b->stops);
        }
    std::vector<HardStopBody> together;
    for (std::size_t k = 0; k < stops.size(); ++k) together.push_back({&velocities[k], fall, stops[k]});
    solveWheelHardStops(together);
    for (std::size_t k = 0; k < stops.size(); ++k) {
        const std::size_t c = k % bodies.size();
        SCOPED_TRACE(cases[c].name);
        for (std::size_t i = 0; i < stops[k].size(); ++i) EXPECT_EQ(alone[c][i].impulse, stops[k][i].impulse) << "stop " << i;
        const Lanes expected = aloneVelocity[c].velocityAt(BodyVelocityLanes::load(btVector3(0.3f, -0.2f, 1.1f)));
        const Lanes got = velocities[k].velocityAt(BodyVelocityLanes::load(btVector3(0.3f, -0.2f, 1.1f)));
        for (int axis = 0; axis < 3; ++axis) EXPECT_EQ(expected[axis], got[axis]) << "axis " << axis;
    }
}
