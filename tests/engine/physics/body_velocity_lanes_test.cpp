/*
 * Runs the same impulses through two identically set up Bullet bodies, one by Bullet's own calls
 * and one through the lanes, and compares velocities, impulse denominators and dot products at
 * each step. The lanes are built once their body has its factors and velocities, and are stored
 * back before that body is read.
 */
#include <cstring>

#include <gtest/gtest.h>
#include <btBulletDynamicsCommon.h>

#include "engine/physics/body_velocity_lanes.hpp"

using namespace engine;

namespace {

using Lanes = BodyVelocityLanes::Lanes;

// Stricter than ==: 0.0f and -0.0f count as different, and a NaN matches only a NaN of the same
// bits.
bool sameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Compares x, y and z only; what the fourth lane holds is not checked.
void expectSameBits(const btVector3& expected, Lanes got, const char* what) {
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(sameBits(expected[i], got[i])) << what << " lane " << i;
}

} // namespace

// The wheels' results rest on the lanes doing Bullet's inline arithmetic to the bit: a run of
// impulses on bodies with a turned, uneven inertia (and limited axes, and no mass at all) must
// leave exactly the velocities Bullet's own calls leave, and read back the same along the way.
TEST(BodyVelocityLanes, RunOfImpulsesMatchesBulletsOwnCallsToTheBit) {
    struct Case {
        const char* name;
        btScalar mass;
        btVector3 linearFactor, angularFactor;
    };
    // With no mass the inverse mass and inertia are zero, so Bullet's impulses change nothing: the
    // starting velocities must survive and each denominator is 0.
    const Case cases[] = {
        {"free body", 1234.5f, {1, 1, 1}, {1, 1, 1}},
        {"limited axes", 3.7f, {1, 0, 0.5f}, {0.25f, 1, 0}},
        {"no mass", 0.0f, {1, 1, 1}, {1, 1, 1}},
    };
    // Ground points under four wheels, the way the wheels have them: world points less the centre.
    const btVector3 points[] = {{11.13f, 1.69f, -3.33f}, {9.51f, 1.67f, -3.29f}, {11.11f, 1.73f, -5.99f}, {9.53f, 1.65f, -6.03f}};
    const btVector3 normal = btVector3(0.07f, 0.99f, -0.11f).normalized();
    const btVector3 side = btVector3(0.93f, -0.06f, 0.31f).normalized();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Half sizes, so the box is 1.8 x 0.7 x 4.2. At 1234.5 kg that gives an inertia of about
        // 1865, 2148 and 384, and the turned pose mixes these across the world axes.
        btBoxShape shape(btVector3(0.9f, 0.35f, 2.1f));
        btVector3 inertia(0, 0, 0);
        if (c.mass > 0.0f) shape.calculateLocalInertia(c.mass, inertia);
        btTransform pose(btQuaternion(btVector3(0.2f, 1.0f, -0.3f).normalized(), 0.7f), btVector3(10.3f, 2.1f, -4.7f));
        btDefaultMotionState motion(pose);
        btRigidBody rb(btRigidBody::btRigidBodyConstructionInfo(c.mass, &motion, &shape, inertia));
        rb.setLinearFactor(c.linearFactor);
        rb.setAngularFactor(c.angularFactor);
        rb.setLinearVelocity(btVector3(12.1f, -0.7f, 3.3f));
        rb.setAngularVelocity(btVector3(0.3f, -1.9f, 0.11f));
        btRigidBody bullet(btRigidBody::btRigidBodyConstructionInfo(c.mass, &motion, &shape, inertia));
        bullet.setLinearFactor(c.linearFactor);
        bullet.setAngularFactor(c.angularFactor);
        bullet.setLinearVelocity(rb.getLinearVelocity());
        bullet.setAngularVelocity(rb.getAngularVelocity());

        BodyVelocityLanes lanes(rb);
        // Velocities carry over from point to point and pass to pass, so a rounding difference in
        // one impulse feeds the later checks.
        for (int pass = 0; pass < 3; ++pass)
            for (const btVector3& point : points) {
                const btVector3 rel = point - pose.getOrigin();
                const Lanes relLanes = BodyVelocityLanes::load(rel);
                expectSameBits(bullet.getVelocityInLocalPoint(rel), lanes.velocityAt(relLanes), "velocity");
                // Bullet's call takes the world point and subtracts the centre of mass itself,
                // while the lanes take the offset already subtracted.
                for (const btVector3& axis : {normal, side})
                    EXPECT_TRUE(sameBits(bullet.computeImpulseDenominator(point, axis),
                                         lanes.impulseDenominator(relLanes, BodyVelocityLanes::load(axis))));
                // 37.3, 18.65, then about 12.43: each pass pushes with a different size.
                const btScalar j = 37.3f / static_cast<btScalar>(pass + 1);
                bullet.applyImpulse(normal * j, rel);
                lanes.applyImpulse(BodyVelocityLanes::load(normal) * j, relLanes);
                const btScalar dot = (bullet.getVelocityInLocalPoint(rel)).dot(side);
                EXPECT_TRUE(sameBits(dot, BodyVelocityLanes::dot(lanes.velocityAt(relLanes), BodyVelocityLanes::load(side))));
            }
        lanes.storeTo(rb);
        expectSameBits(bullet.getLinearVelocity(), BodyVelocityLanes::load(rb.getLinearVelocity()), "linear");
        expectSameBits(bullet.getAngularVelocity(), BodyVelocityLanes::load(rb.getAngularVelocity()), "angular");
    }
}
