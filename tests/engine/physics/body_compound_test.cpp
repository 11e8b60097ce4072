#include <bit>
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include <gtest/gtest.h>
#include <btBulletCollisionCommon.h>

#include "engine/physics/body_compound.hpp"

using namespace engine;

namespace {

struct Child {
    btTransform at;
    btVector3 half;
};

} // namespace

// The box our compound gives must be the library's to the bit: the same compound asked both ways,
// turned every way a car turns, with children off the centre, turned within the body, no children
// at all, and margins the game never sets.
TEST(BodyCompound, BoxIsTheLibrarysToTheBit) {
    const btTransform offset(btQuaternion(btVector3(0.3f, 1.0f, -0.2f).normalized(), 0.9f), btVector3(0.41f, -0.27f, 1.93f));
    const std::vector<Child> car = {{btTransform::getIdentity(), {0.9f, 0.35f, 2.1f}},
                                    {offset, {0.7f, 0.3f, 0.8f}}};
    struct Case {
        const char* name;
        std::vector<Child> children;
        btScalar margin; // < 0: the compound's own
    };
    const Case cases[] = {
        {"one box", {car[0]}, -1},
        {"car", car, -1},
        {"car with a margin", car, 0.25f},
        {"no children", {}, -1},
        {"no children with a margin", {}, 0.04f},
    };
    std::vector<btTransform> poses = {
        btTransform::getIdentity(),
        btTransform(btQuaternion(btVector3(0.07f, 0.99f, -0.11f).normalized(), 2.3f), btVector3(1234.567f, 3.21f, -987.65f)),
        btTransform(btQuaternion(btVector3(1, 0, 0), SIMD_PI), btVector3(-0.001f, 0, 0.5f)),         // on its roof
        btTransform(btQuaternion(btVector3(-0.6f, 0.2f, 0.77f).normalized(), -1.1f), btVector3(7, -2, 3)), // tumbling
    };
    // And any way at all, anywhere on a map.
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    for (int i = 0; i < 200; ++i)
        poses.emplace_back(btQuaternion(unit(rng), unit(rng), unit(rng), unit(rng)).normalized(),
                           btVector3(unit(rng), unit(rng), unit(rng)) * 2000.0f);
    for (const Case& c : cases) {
        std::vector<std::unique_ptr<btBoxShape>> boxes;
        BodyCompound compound;
        for (const Child& child : c.children) {
            boxes.push_back(std::make_unique<btBoxShape>(child.half));
            compound.addChildShape(child.at, boxes.back().get());
        }
        if (c.margin >= 0) compound.setMargin(c.margin);
        for (int p = 0; p < static_cast<int>(poses.size()); ++p) {
            SCOPED_TRACE(testing::Message() << c.name << ", pose " << p);
            btVector3 lo, hi, libraryLo, libraryHi;
            compound.getAabb(poses[p], lo, hi);
            compound.btCompoundShape::getAabb(poses[p], libraryLo, libraryHi);
            for (int i = 0; i < 4; ++i) {
                EXPECT_EQ(std::bit_cast<std::uint32_t>(lo[i]), std::bit_cast<std::uint32_t>(libraryLo[i])) << "min " << i;
                EXPECT_EQ(std::bit_cast<std::uint32_t>(hi[i]), std::bit_cast<std::uint32_t>(libraryHi[i])) << "max " << i;
            }
        }
    }
}
