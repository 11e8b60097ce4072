#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

#include <btBulletCollisionCommon.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <glm/gtc/quaternion.hpp>

#include "engine/physics/bullet_parts.hpp"
#include "engine/physics/raycast_hit.hpp"
#include "engine/physics/rounded_box_ray.hpp"
#include "physics_fixture.hpp"

using namespace engine;

namespace {

struct Vec {
    double x, y, z;
};

// Distance from p to the box of half extents `core`, in doubles.
double distanceToCore(const Vec& p, const btVector3& core) {
    const double dx = std::max(std::fabs(p.x) - core.x(), 0.0), dy = std::max(std::fabs(p.y) - core.y(), 0.0),
                 dz = std::max(std::fabs(p.z) - core.z(), 0.0);
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

struct Reference {
    double fraction;
    Vec normal;
};

// Marching by the distance to the rounded surface (never past it) until within a nanometre:
// slow and plainly right, for a segment starting outside.
std::optional<Reference> march(const btVector3& a, const btVector3& b, const btVector3& core, double radius) {
    const Vec d{b.x() - a.x(), b.y() - a.y(), b.z() - a.z()};
    const double length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    double t = 0;
    for (int step = 0; step < 2000000 && t <= 1.0; ++step) {
        const Vec p{a.x() + d.x * t, a.y() + d.y * t, a.z() + d.z * t};
        const double gap = distanceToCore(p, core) - radius;
        if (gap < 1e-9) {
            const Vec c{std::clamp(p.x, -double(core.x()), double(core.x())), std::clamp(p.y, -double(core.y()), double(core.y())),
                        std::clamp(p.z, -double(core.z()), double(core.z()))};
            const Vec n{p.x - c.x, p.y - c.y, p.z - c.z};
            const double len = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
            return Reference{t, {n.x / len, n.y / len, n.z / len}};
        }
        t += gap / length;
    }
    return std::nullopt;
}

} // namespace

// Against the rounded box (core 1 x 0.5 x 2 half, radius 0.25): faces square on and slanted,
// edges and corners, rays that pass a corner or an edge a hair inside or outside the radius,
// rays along a face inside and outside its rounding, each agreeing with the marched answer.
TEST(RoundedBoxRay, AgreesWithMarchingFromEveryQuarter) {
    const btVector3 core(1.0f, 0.5f, 2.0f);
    const float r = 0.25f;
    // A line across the diagonal of the (+, +, +) corner's ball, `reach` from its centre.
    const btVector3 diagonal = btVector3(1, 1, 1).normalized(), across = btVector3(1, -1, 0).normalized();
    auto pastCorner = [&](float reach, float half) { return core + diagonal * reach + across * half; };
    struct Case {
        const char* name;
        btVector3 from, to;
        bool hits;
    };
    const Case cases[] = {
        {"+x face", {5, 0.1f, -0.3f}, {-5, 0.1f, -0.3f}, true},
        {"-y face", {0.2f, -4, 1.5f}, {0.2f, 4, 1.5f}, true},
        {"+z face slanted", {0.4f, 3, 9}, {-0.2f, -2, -1}, true},
        {"x-z edge", {3, 0.2f, 4}, {-1, 0.2f, 0}, true},
        {"y-z edge slanted", {0.3f, 4, -6}, {-0.1f, -2, 0}, true},
        {"corner along its diagonal", core + diagonal * 5.0f, core - diagonal, true},
        {"corner, a hair inside its ball", pastCorner(0.999f * r, 4), pastCorner(0.999f * r, -4), true},
        {"corner, a hair outside its ball", pastCorner(1.001f * r, 4), pastCorner(1.001f * r, -4), false},
        {"along an x edge, inside its radius", {-6, 0.5f + 0.17f, 2.0f + 0.17f}, {6, 0.5f + 0.17f, 2.0f + 0.17f}, true},
        {"along an x edge, outside its radius", {-6, 0.5f + 0.18f, 2.0f + 0.18f}, {6, 0.5f + 0.18f, 2.0f + 0.18f}, false},
        {"along the top face, within its rounding", {-6, 0.6f, 0.3f}, {6, 0.6f, 0.3f}, true},
        {"along the top face, just above it", {-6, 0.7501f, 0.3f}, {6, 0.7501f, 0.3f}, false},
        {"along the top face, at the face's height", {-6, 0.749f, 0.3f}, {6, 0.749f, 0.3f}, true},
        {"beside the box", {3, 2, 0}, {3, -2, 0}, false},
        {"stops short", {5, 0, 0}, {1.3f, 0, 0}, false},
        {"in the gap beside a corner, heading in", core + btVector3(0.2f, 0.2f, 0.1f), -core, true},
        {"in the gap beside an edge, heading away", core + btVector3(0.2f, 0.2f, -0.5f), core + btVector3(2, 2, -0.5f), false},
    };
    for (const float radius : {r, 0.0f}) {
        for (const Case& c : cases) {
            btScalar fraction = -1;
            btVector3 normal;
            const bool hit = segmentHitsRoundedBox(c.from, c.to, core, radius, 1.0f, fraction, normal);
            const auto expected = march(c.from, c.to, core, radius);
            if (radius == r) {
                EXPECT_EQ(hit, c.hits) << c.name;
            }
            ASSERT_EQ(hit, expected.has_value()) << c.name << " radius " << radius;
            if (!hit) continue;
            const double length = (c.to - c.from).length();
            EXPECT_NEAR(fraction * length, expected->fraction * length, 2e-5) << c.name << " radius " << radius;
            // Without a radius an edge's or a corner's normal is either face's.
            if (radius > 0) {
                EXPECT_NEAR(normal.x() * expected->normal.x + normal.y() * expected->normal.y + normal.z() * expected->normal.z,
                            1.0, 1e-4)
                    << c.name;
            }
            EXPECT_NEAR(normal.length(), 1.0f, 1e-6f) << c.name;
            EXPECT_LT(normal.dot(c.to - c.from), 0.0f) << c.name;
            // Not before the limit: just short of the hit, nothing.
            btScalar f2;
            btVector3 n2;
            EXPECT_FALSE(segmentHitsRoundedBox(c.from, c.to, core, radius, fraction, f2, n2)) << c.name;
        }
    }
}

// Starts inside: nothing from within the core (as Bullet's cast finds, but for a degenerate few
// points by the centre), and from within the margin a hit where the ray starts only if it heads
// in. A ray of no length finds nothing anywhere.
TEST(RoundedBoxRay, StartsInsideAsBulletsCastDoes) {
    const btVector3 core(1.0f, 0.5f, 2.0f);
    const float r = 0.25f;
    struct Case {
        const char* name;
        btVector3 from, to;
        bool hits;
        btVector3 normal;
    };
    const Case cases[] = {
        {"in the core", {0.2f, 0.1f, -1}, {6, 0.1f, -1}, false, {}},
        {"in the core, through the far side", {0.9f, 0, 0}, {-6, 0, 0}, false, {}},
        {"in the margin over a face, heading in", {0.3f, 0.6f, 1}, {0.3f, -3, 1}, true, {0, 1, 0}},
        {"in the margin over a face, heading out", {0.3f, 0.6f, 1}, {0.3f, 3, 1}, false, {}},
        {"in the margin over a face, along it", {0.3f, 0.6f, 1}, {0.9f, 0.6f, 1}, false, {}},
        {"in the margin at an edge, heading in", {1.1f, 0.6f, 1}, {-1, -1, 1}, true, {std::sqrt(0.5f), std::sqrt(0.5f), 0}},
        {"no length, outside", {3, 0, 0}, {3, 0, 0}, false, {}},
        {"no length, in the margin", {0.3f, 0.6f, 1}, {0.3f, 0.6f, 1}, false, {}},
        {"no length, in the core", {0.3f, 0.2f, 1}, {0.3f, 0.2f, 1}, false, {}},
    };
    for (const Case& c : cases) {
        btScalar fraction = -1;
        btVector3 normal;
        ASSERT_EQ(segmentHitsRoundedBox(c.from, c.to, core, r, 1.0f, fraction, normal), c.hits) << c.name;
        if (!c.hits) continue;
        EXPECT_EQ(fraction, 0.0f) << c.name;
        EXPECT_NEAR(normal.dot(c.normal), 1.0f, 1e-5f) << c.name;
    }
}

// The shape is the one Bullet's GJK cast sees in a box with a margin: for rays of every sort at a
// turned box, Bullet's cast and this agree on what is hit, Bullet stopping up to its millimetre
// of tolerance (measured along the normal) early, its normal the same. Rays that come within a
// few millimetres of the surface but no deeper are left out: there the tolerance decides.
TEST(RoundedBoxRay, AgreesWithBulletsCastWithinItsTolerance) {
    btBoxShape box(btVector3(1.2f, 0.4f, 2.1f));
    box.setMargin(0.1f);
    btCollisionObject object;
    object.setCollisionShape(&box);
    const btTransform pose(btQuaternion(btVector3(0.3f, 1, -0.2f).normalized(), 0.7f), btVector3(3, 1, -2));
    object.setWorldTransform(pose);

    std::uint32_t seed = 12345;
    auto uniform = [&](float lo, float hi) {
        seed = seed * 1664525u + 1013904223u;
        return lo + (hi - lo) * static_cast<float>(seed >> 8) / 16777216.0f;
    };
    int hits = 0, rounded = 0, misses = 0;
    for (int k = 0; k < 2000; ++k) {
        // Aimed at points on and near the box's hull, from all round.
        const btVector3 aim(uniform(-1.4f, 1.4f), uniform(-0.6f, 0.6f), uniform(-2.3f, 2.3f));
        btVector3 dir(uniform(-1, 1), uniform(-1, 1), uniform(-1, 1));
        if (dir.length2() < 0.01f) continue;
        dir.normalize();
        const btVector3 from = pose * (aim - dir * 8.0f), to = pose * (aim + dir * uniform(-6.0f, 4.0f));

        const btVector3 core = box.getHalfExtentsWithoutMargin();
        btScalar fraction;
        btVector3 normal;
        const bool mine = segmentHitsRoundedBox(pose.invXform(from), pose.invXform(to), core, box.getMargin(), 1.0f,
                                                fraction, normal);
        // Closest approach of the segment to the surface, to leave out the near misses.
        const btVector3 a = pose.invXform(from), b = pose.invXform(to);
        double nearest = 1e9;
        for (int i = 0; i <= 1000; ++i) {
            const btVector3 p = a + (b - a) * (i / 1000.0f);
            nearest = std::min(nearest, distanceToCore({p.x(), p.y(), p.z()}, core) - box.getMargin());
        }
        if (std::fabs(nearest) < 0.005) continue;

        btTransform fromT = btTransform::getIdentity(), toT = btTransform::getIdentity();
        fromT.setOrigin(from);
        toT.setOrigin(to);
        btCollisionWorld::ClosestRayResultCallback bullet(from, to);
        bullet.m_flags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
        btCollisionWorld::rayTestSingle(fromT, toT, &object, &box, pose, bullet);
        ASSERT_EQ(mine, bullet.hasHit()) << "ray " << k;
        if (!mine) {
            ++misses;
            continue;
        }
        ++hits;
        const btVector3 worldNormal = pose.getBasis() * normal;
        if (std::fabs(std::fabs(normal.x()) + std::fabs(normal.y()) + std::fabs(normal.z()) - 1.0f) > 1e-3f) ++rounded;
        const float length = (to - from).length();
        const float slant = -worldNormal.dot((to - from) / length);
        const float early = (fraction - bullet.m_closestHitFraction) * length;
        // Both to a rounding of a few micrometres across the face, which a slant stretches.
        EXPECT_GT(early, -1e-5f / slant - 1e-4f) << "ray " << k;
        EXPECT_LT(early, 1e-3f / slant + 1e-4f) << "ray " << k;
        // Bullet's normal is from where it stopped: on a slant far enough before the rounding to turn.
        if (slant > 0.5f) {
            EXPECT_GT(worldNormal.dot(bullet.m_hitNormalWorld.normalized()), 0.99f) << "ray " << k;
        }
    }
    EXPECT_GT(hits, 800);
    EXPECT_GT(rounded, 20);
    EXPECT_GT(misses, 300);
}

class RoundedBoxBodyTest : public PhysicsTest {};

// A car's compound: the nearest child the ray meets is reported (its own collider, normal
// facing the ray) where it sits and turns in the car, a child on a masked-out layer is passed
// through, a ball among the boxes is still Bullet's to test and reported as itself, and the body
// left out is not met at all.
TEST_F(RoundedBoxBodyTest, RaysReportTheNearestChildOfACompound) {
    auto* car = GameObject::create("Car");
    car->transform().setPosition({2, 1, -3});
    car->transform().setRotation(glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 1, 0)));
    auto part = [&](const char* name, const glm::vec3& at) {
        auto* go = GameObject::create(name);
        go->transform().setParent(&car->transform(), false);
        go->transform().setLocalPosition(at);
        return go;
    };
    part("Hull", {0, 0, 0})->addComponent<BoxCollider>()->setSize({2, 1, 4});
    part("Roof", {0, 0.8f, -0.3f})->addComponent<BoxCollider>()->setSize({1.6f, 0.6f, 2});
    // Turned in the car: 2.2 long along the car's length, reaching to 3.3.
    auto* bumper = part("Bumper", {0, -0.3f, 2.2f});
    bumper->transform().setLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    bumper->setLayer(5);
    bumper->addComponent<BoxCollider>()->setSize({2.2f, 0.4f, 0.4f});
    part("Tail", {0, 0, -2.4f})->addComponent<SphereCollider>()->setRadius(0.3f);
    Rigidbody* body = car->addComponent<Rigidbody>();
    body->setIsKinematic(true);
    Physics::syncTransforms();
    BulletParts& bt = PhysicsWorld::get().bullet();

    struct Case {
        const char* name;
        glm::vec3 from, dir; // in the car's frame
        int mask;
        const char* hit;
        float distance;
        glm::vec3 normal; // in the car's frame
    };
    const int all = ~0, noBumper = ~(1 << 5);
    const Case cases[] = {
        {"bumper before the hull", {0.1f, -0.3f, 10}, {0, 0, -1}, all, "Bumper", 10 - 3.3f, {0, 0, 1}},
        {"bumper masked out", {0.1f, -0.3f, 10}, {0, 0, -1}, noBumper, "Hull", 10 - 2.0f, {0, 0, 1}},
        {"beside the turned bumper", {0.3f, -0.3f, 10}, {0, 0, -1}, all, "Hull", 10 - 2.0f, {0, 0, 1}},
        {"roof over the hull", {0.2f, 5, -0.5f}, {0, -1, 0}, all, "Roof", 5 - 1.1f, {0, 1, 0}},
        {"hull beside the roof", {0.2f, 5, 1.5f}, {0, -1, 0}, all, "Hull", 5 - 0.5f, {0, 1, 0}},
        {"side of the hull", {-6, 0.3f, 0}, {1, 0, 0}, all, "Hull", 6 - 1.0f, {-1, 0, 0}},
        {"tail ball before the hull", {0, 0, -10}, {0, 0, 1}, all, "Tail", 10 - 2.7f, {0, 0, -1}},
        {"misses everything", {0, 3, -10}, {0, 0, 1}, all, nullptr, 0, {}},
    };
    const glm::quat turn = car->transform().rotation();
    const glm::vec3 at = car->transform().position();
    std::vector<const btCollisionObject*> candidates;
    for (const Case& c : cases) {
        const glm::vec3 from = at + turn * c.from, dir = turn * c.dir;
        solidObjectsIn(bt, glm::min(from, from + dir * 20.0f), glm::max(from, from + dir * 20.0f), c.mask, nullptr,
                       candidates);
        RaycastHit hit;
        const bool found = castRayAgainst(candidates, from, dir, hit, 20.0f, c.mask, nullptr);
        ASSERT_EQ(found, c.hit != nullptr) << c.name;
        if (!found) continue;
        EXPECT_EQ(hit.collider->gameObject().name(), c.hit) << c.name;
        EXPECT_EQ(hit.rigidbody, body) << c.name;
        EXPECT_NEAR(hit.distance, c.distance, 2e-3f) << c.name;
        EXPECT_NEAR(glm::dot(hit.normal, turn * c.normal), 1.0f, 1e-4f) << c.name;

        RaycastHit none;
        EXPECT_FALSE(castRayAgainst(candidates, from, dir, none, 20.0f, c.mask, body)) << c.name;
    }
}
