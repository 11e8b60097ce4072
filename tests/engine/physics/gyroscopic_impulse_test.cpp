#include <bit>
#include <cstdint>

#include <gtest/gtest.h>
#include <btBulletDynamicsCommon.h>

#include "engine/physics/gyroscopic_impulse.hpp"

using namespace engine;

// The solver adds our impulse where Bullet adds the library's: it must be the library's to the
// bit for bodies turned every way (each way of reading a rotation from the basis), spinning
// slowly, fast, not at all (signed zeros), and with an axis that has no inertia.
TEST(GyroscopicImpulse, IsTheLibrarysToTheBit) {
    struct Case {
        const char* name;
        btVector3 inertia;
        btQuaternion rotation;
        btVector3 spin;
    };
    const btQuaternion turned(btVector3(0.2f, 1.0f, -0.3f).normalized(), 0.7f);
    const Case cases[] = {
        {"car, turned, spinning", {1874.3f, 2210.9f, 512.7f}, turned, {0.31f, -1.92f, 0.11f}},
        {"car, upright, slow", {1874.3f, 2210.9f, 512.7f}, btQuaternion::getIdentity(), {1e-4f, 3e-3f, -2e-5f}},
        {"cone, tumbling fast", {2.1f, 0.9f, 2.1f}, btQuaternion(btVector3(-0.6f, 0.2f, 0.77f).normalized(), -2.6f), {14.2f, -9.7f, 31.5f}},
        {"on its roof", {1874.3f, 2210.9f, 512.7f}, btQuaternion(btVector3(1, 0, 0), SIMD_PI), {-0.7f, 0.02f, 2.4f}},
        {"turned round", {1874.3f, 2210.9f, 512.7f}, btQuaternion(btVector3(0.05f, 1, 0).normalized(), 3.0f), {0.2f, 1.1f, -0.4f}},
        {"at rest", {1874.3f, 2210.9f, 512.7f}, turned, {-0.0f, 0.0f, -0.0f}},
        {"an axis without inertia", {0.0f, 3.3f, 1.2f}, turned, {0.5f, -0.25f, 1.75f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        btSphereShape shape(0.5f);
        btRigidBody body(btRigidBody::btRigidBodyConstructionInfo(850.0f, nullptr, &shape, c.inertia));
        body.setWorldTransform(btTransform(c.rotation, btVector3(102.4f, 3.1f, -77.9f)));
        body.setAngularVelocity(c.spin);
        for (const btScalar step : {btScalar(0.02f), btScalar(0.005f)}) {
            const btVector3 ours = GyroscopicImpulse::of(body, step);
            const btVector3 library = body.computeGyroscopicImpulseImplicit_Body(step);
            for (int i = 0; i < 3; ++i)
                EXPECT_EQ(std::bit_cast<std::uint32_t>(ours[i]), std::bit_cast<std::uint32_t>(library[i]))
                    << "step " << step << ", component " << i << ": " << ours[i] << " against " << library[i];
        }
    }
}
