/*
 * Checks that poses set on a hierarchy of transforms come out right in world space, by three kinds
 * of test. Hand-worked poses and matrix products are compared within a tolerance, and change
 * stamps are collected to show that none returns. The last test recomputes rotations and points
 * from the local values alone and wants the same bits from the transform's own reads. It does so
 * after each change in a sequence, where a stale stored result would show.
 */
#include <bit>
#include <cstdint>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core_fixture.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/maths.hpp"

using namespace engine;

namespace {

using TransformTest = CoreTest;

// Sines and cosines of the Euler angles round, so the hand-worked poses are compared within 1e-4
// rather than exactly.
void expectNear(const glm::vec3& a, const glm::vec3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

// glm's scalar formulas, which the world reads must match to the bit.
glm::quat scalarRotation(const Transform& t) {
    // A root returns its local rotation untouched, and each level below normalizes its product
    // once. Normalizing only at the end would give nearly the same rotation but other low bits.
    return t.parent() ? glm::normalize(scalarRotation(*t.parent()) * t.localRotation()) : t.localRotation();
}
glm::vec3 scalarPoint(const Transform& t, glm::vec3 p) {
    // Starts at t's own level, so p is in t's local space. To place a transform's own origin, pass
    // its local position to its parent instead, as the last test does.
    for (const Transform* u = &t; u; u = u->parent()) p = u->localRotation() * (u->localScale() * p) + u->localPosition();
    return p;
}

template <int N>
bool sameBits(const glm::vec<N, float>& a, const glm::vec<N, float>& b) {
    // Stricter than ==: 0.0 and -0.0 differ here, while a NaN equals another with the same bits.
    for (int i = 0; i < N; ++i)
        if (std::bit_cast<std::uint32_t>(a[i]) != std::bit_cast<std::uint32_t>(b[i])) return false;
    return true;
}
bool sameBits(const glm::quat& a, const glm::quat& b) { return sameBits(glm::vec4(a.x, a.y, a.z, a.w), glm::vec4(b.x, b.y, b.z, b.w)); }

} // namespace

TEST_F(TransformTest, ChildPoseFollowsParent) {
    Transform& parent = GameObject::create("p")->transform();
    Transform& child = GameObject::create("c")->transform();
    parent.setPosition({10, 0, 0});
    parent.setRotation(Quat::euler(0, 90, 0));
    parent.setLocalScale({2, 2, 2});
    // With false the child's local values stay and its world pose changes, where the default keeps
    // the world pose.
    child.setParent(&parent, false);
    child.setLocalPosition({0, 0, 1});
    // (0, 0, 1) is scaled to (0, 0, 2), turned by 90 degrees about y to (2, 0, 0), then moved by
    // 10 to (12, 0, 0).
    expectNear(child.position(), {12, 0, 0});
    expectNear(child.forward(), {1, 0, 0});
    expectNear(parent.inverseTransformPoint(child.position()), {0, 0, 1});
    expectNear(child.lossyScale(), {2, 2, 2});
}

TEST_F(TransformTest, ReparentingKeepsTheWorldPoseWhenAsked) {
    Transform& parent = GameObject::create("p")->transform();
    Transform& child = GameObject::create("c")->transform();
    parent.setPosition({5, 1, 0});
    parent.setRotation(Quat::euler(0, 45, 0));
    child.setPosition({1, 2, 3});
    child.setParent(&parent);
    expectNear(child.position(), {1, 2, 3});
    child.setParent(nullptr);
    expectNear(child.position(), {1, 2, 3});
    // A transform cannot become a child of its own descendant.
    child.setParent(&parent);
    // The refused call leaves parent a root. Accepting it would close a loop, and every walk up
    // the parents would run forever.
    parent.setParent(&child);
    EXPECT_EQ(parent.parent(), nullptr);
}

TEST_F(TransformTest, LookAtAndDirections) {
    Transform& t = GameObject::create("t")->transform();
    t.setPosition({0, 0, 0});
    t.lookAt({0, 0, -5});
    expectNear(t.forward(), {0, 0, -1});
    expectNear(t.right(), {-1, 0, 0});
    // Moves along the transform's own axes: facing -z, a local +2 on z ends at world z = -2.
    t.translate({0, 0, 2});
    expectNear(t.position(), {0, 0, -2});
    t.rotateAround({0, 0, 0}, {0, 1, 0}, 90);
    expectNear(t.position(), {-2, 0, 0});
}

// Physics takes equal stamps up a chain as "not moved": every way of setting a pose or a parent
// must renew the stamp with a number never seen before, and reading must not.
TEST_F(TransformTest, ChangeStampIsRenewedByEverySetAndNeverRepeats) {
    Transform& parent = GameObject::create("p")->transform();
    Transform& t = GameObject::create("t")->transform();
    // The entries run in this order on the same transform, so each starts from the pose the one
    // before left, and "unparent" has a parent to leave only because "parent" ran just before it.
    // "sameValueAgain" shows that a set renews the stamp even when the value does not change.
    const std::vector<std::pair<const char*, std::function<void()>>> sets = {
        {"localPosition", [&] { t.setLocalPosition({1, 2, 3}); }},
        {"localRotation", [&] { t.setLocalRotation(Quat::euler(0, 30, 0)); }},
        {"localScale", [&] { t.setLocalScale({2, 2, 2}); }},
        {"localEuler", [&] { t.setLocalEulerAngles({0, 10, 0}); }},
        {"position", [&] { t.setPosition({4, 5, 6}); }},
        {"rotation", [&] { t.setRotation(Quat::euler(10, 0, 0)); }},
        {"positionAndRotation", [&] { t.setPositionAndRotation({0, 1, 0}, Quat::euler(0, 0, 5)); }},
        {"translate", [&] { t.translate({1, 0, 0}); }},
        {"rotate", [&] { t.rotate({0, 1, 0}, 15.0f); }},
        {"rotateAround", [&] { t.rotateAround({0, 0, 0}, {0, 1, 0}, 20.0f); }},
        {"lookAt", [&] { t.lookAt({9, 0, 9}); }},
        {"sameValueAgain", [&] { t.setPosition(t.position()); }},
        {"parent", [&] { t.setParent(&parent, false); }},
        {"unparent", [&] { t.setParent(nullptr); }},
    };
    // Holds the starting stamps of both transforms, so a set on t may not reuse the number of
    // another transform either.
    std::set<std::uint64_t> seen = {parent.changeStamp(), t.changeStamp()};
    for (const auto& [name, set] : sets) {
        const std::uint64_t before = t.changeStamp();
        (void)t.position();
        (void)t.rotation();
        (void)t.localToWorldMatrix();
        // The three world reads above may compute and store results, but must leave the stamp
        // alone.
        EXPECT_EQ(t.changeStamp(), before) << name;
        set();
        // insert() reports false for a number already in the set, which catches a return to an old
        // stamp as well as an unchanged one.
        EXPECT_TRUE(seen.insert(t.changeStamp()).second) << name;
    }
}

// Each level applies scale, then rotation, then its offset, from the point's own level up to the
// root: a chain of three with uneven scales agrees with its matrix and undoes to the same point.
TEST_F(TransformTest, PointsThroughAChainOfThreeAgreeWithTheMatrix) {
    Transform& grand = GameObject::create("g")->transform();
    Transform& parent = GameObject::create("p")->transform();
    Transform& child = GameObject::create("c")->transform();
    grand.setLocalPosition({1.5f, -2.0f, 3.25f});
    grand.setLocalRotation(Quat::euler(10, 35, -5));
    grand.setLocalScale({1.5f, 0.75f, 2.0f});
    parent.setParent(&grand, false);
    parent.setLocalPosition({0.3f, 1.1f, -0.7f});
    parent.setLocalRotation(Quat::euler(-20, 5, 60));
    parent.setLocalScale({0.5f, 2.0f, 1.0f});
    child.setParent(&parent, false);
    child.setLocalPosition({0.9f, -0.4f, 2.2f});
    child.setLocalRotation(Quat::euler(3, -70, 12));
    for (const glm::vec3 p : {glm::vec3(0.0f), glm::vec3(1.0f, -2.0f, 0.5f), glm::vec3(-3.0f, 0.25f, 4.0f)}) {
        const glm::vec3 world = child.transformPoint(p);
        expectNear(world, glm::vec3(child.localToWorldMatrix() * glm::vec4(p, 1.0f)));
        expectNear(child.inverseTransformPoint(world), p);
    }
    // A transform's own rotation and scale do not move its origin, so the parent's matrix and the
    // local position are enough.
    expectNear(child.position(), glm::vec3(parent.localToWorldMatrix() * glm::vec4(child.localPosition(), 1.0f)));
}

// The world reads of a chain are glm's formulas to the bit, whatever was changed up the chain
// since the last read: a grandparent turned, a parent turned in world space, a child moved under
// another parent and back, a parent destroyed (its child with it).
TEST_F(TransformTest, WorldReadsMatchTheScalarFormulasAfterEveryChange) {
    // The fixed seed gives the same draws on each run with the same library, so a failure can be
    // repeated.
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> angle(-180.0f, 180.0f), offset(-20.0f, 20.0f), scale(0.25f, 3.0f);
    auto randomRotation = [&] { return Quat::euler(angle(rng), angle(rng), angle(rng)); };
    auto randomPose = [&](Transform& t) {
        t.setLocalPosition({offset(rng), offset(rng), offset(rng)});
        t.setLocalRotation(randomRotation());
        t.setLocalScale({scale(rng), scale(rng), scale(rng)});
    };
    GameObject* parentObject = GameObject::create("p");
    Transform& grand = GameObject::create("g")->transform();
    Transform& parent = parentObject->transform();
    Transform& uncle = GameObject::create("u")->transform();
    Transform& child = GameObject::create("c")->transform();
    Transform& other = GameObject::create("o")->transform();
    parent.setParent(&grand, false);
    uncle.setParent(&grand, false);
    child.setParent(&parent, false);
    other.setParent(&uncle, false);
    // A Ref tests false once its object is destroyed, which lets the loop below skip it. The plain
    // references to parent and child must not be used after that point.
    std::vector<Ref<GameObject>> objects;
    // The order sets the indices: objects[3] is the child, which the final check relies on.
    for (Transform* t : {&grand, &parent, &uncle, &child, &other}) {
        randomPose(*t);
        objects.emplace_back(&t->gameObject());
    }

    // Order matters here too. The child must be back under the parent before the parent is
    // destroyed, or it would survive, and what follows the destruction touches only the
    // grandparent.
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"nothing", [] {}},
        {"grandparent turned", [&] { grand.setLocalRotation(randomRotation()); }},
        {"grandparent moved and scaled", [&] { randomPose(grand); }},
        {"parent turned in world space", [&] { parent.setRotation(randomRotation()); }},
        {"parent rotated about itself", [&] { parent.rotate({angle(rng), angle(rng), angle(rng)}); }},
        {"parent looks at a point", [&] { parent.lookAt({offset(rng), offset(rng), offset(rng)}); }},
        {"child under the uncle, world pose kept", [&] { child.setParent(&uncle); }},
        {"child back under the parent, local pose kept", [&] { child.setParent(&parent, false); }},
        {"grandparent rotated around a point", [&] { grand.rotateAround({1, 2, 3}, {0, 1, 0}, angle(rng)); }},
        {"uncle made a root", [&] { uncle.setParent(nullptr); }},
        {"parent destroyed", [&] {
             GameObject::destroy(parentObject);
             // A frame is run after destroy() before the objects are looked at again.
             frames(1);
         }},
        {"grandparent turned again", [&] { grand.setLocalEulerAngles({angle(rng), angle(rng), angle(rng)}); }},
    };
    for (const auto& [name, change] : changes) {
        change();
        // All surviving objects are read after each change, not just the one changed, because
        // turning the grandparent also moves everything below it. These reads also leave any
        // stored world values in place for the next change to outdate.
        for (const Ref<GameObject>& object : objects) {
            if (!object) continue;
            const Transform& t = object->transform();
            const std::string what = std::string(name) + ", " + object->name();
            EXPECT_TRUE(sameBits(t.rotation(), scalarRotation(t))) << what;
            // A root's position must be its local position exactly, with no arithmetic in between.
            EXPECT_TRUE(sameBits(t.position(), t.parent() ? scalarPoint(*t.parent(), t.localPosition()) : t.localPosition()))
                << what;
            for (int k = 0; k < 3; ++k) {
                const glm::vec3 p(offset(rng), offset(rng), offset(rng));
                EXPECT_TRUE(sameBits(t.transformPoint(p), scalarPoint(t, p))) << what;
            }
        }
    }
    // The uncle was made a root and the parent destroyed, so no child is left.
    EXPECT_EQ(grand.childCount(), 0u);
    EXPECT_FALSE(objects[3]) << "the child went with its parent";
}
