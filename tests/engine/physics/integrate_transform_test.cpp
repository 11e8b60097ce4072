#include <bit>
#include <cstdint>

#include <gtest/gtest.h>
#include <btBulletDynamicsCommon.h>

#include "engine/physics/integrate_transform.hpp"

using namespace engine;

// Our world predicts and moves bodies with our integrateTransform where Bullet's calls the
// library's: the pose must be the library's to the bit, from every way of reading a rotation off
// the basis, for no spin (signed zeros), a spin slow enough for Bullet's series, a spin Bullet
// limits, and a spin in between.
TEST(IntegrateTransform, PoseIsTheLibrarysToTheBit) {
    const btQuaternion rotations[] = {
        btQuaternion::getIdentity(),
        btQuaternion(btVector3(0.2f, 1.0f, -0.3f).normalized(), 0.7f),
        btQuaternion(btVector3(-0.6f, 0.2f, 0.77f).normalized(), -2.6f),
        btQuaternion(btVector3(1, 0, 0), SIMD_PI),
        btQuaternion(btVector3(0.05f, 1, 0).normalized(), 3.0f),
    };
    struct Spin {
        const char* name;
        btVector3 angular;
    };
    const Spin spins[] = {
        {"none", {-0.0f, 0.0f, -0.0f}},
        {"slow", {3e-4f, -2e-4f, 5e-4f}},
        {"turning", {0.31f, -1.92f, 0.11f}},
        {"limited", {14.2f, -29.7f, 61.5f}},
    };
    btSphereShape shape(0.5f);
    btRigidBody body(btRigidBody::btRigidBodyConstructionInfo(850.0f, nullptr, &shape, btVector3(1, 1, 1)));
    body.setLinearVelocity(btVector3(31.7f, -0.45f, -12.9f));
    for (int r = 0; r < static_cast<int>(std::size(rotations)); ++r)
        for (const Spin& spin : spins) {
            SCOPED_TRACE(testing::Message() << "rotation " << r << ", spin " << spin.name);
            body.setWorldTransform(btTransform(rotations[r], btVector3(1234.5f, 3.1f, -77.9f)));
            body.setAngularVelocity(spin.angular);
            btTransform ours, library;
            integrateTransform(body.getWorldTransform(), body.getLinearVelocity(), body.getAngularVelocity(), 0.02f, ours);
            body.predictIntegratedTransform(0.02f, library);
            for (int i = 0; i < 3; ++i)
                for (int j = 0; j < 3; ++j)
                    EXPECT_EQ(std::bit_cast<std::uint32_t>(ours.getBasis()[i][j]),
                              std::bit_cast<std::uint32_t>(library.getBasis()[i][j]))
                        << "basis " << i << j;
            for (int i = 0; i < 3; ++i)
                EXPECT_EQ(std::bit_cast<std::uint32_t>(ours.getOrigin()[i]), std::bit_cast<std::uint32_t>(library.getOrigin()[i]))
                    << "origin " << i;
        }
}
