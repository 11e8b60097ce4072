#include <functional>
#include <set>
#include <utility>
#include <vector>

#include "core_fixture.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/maths.hpp"

using namespace engine;

namespace {

using TransformTest = CoreTest;

void expectNear(const glm::vec3& a, const glm::vec3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

} // namespace

TEST_F(TransformTest, ChildPoseFollowsParent) {
    Transform& parent = GameObject::create("p")->transform();
    Transform& child = GameObject::create("c")->transform();
    parent.setPosition({10, 0, 0});
    parent.setRotation(Quat::euler(0, 90, 0));
    parent.setLocalScale({2, 2, 2});
    child.setParent(&parent, false);
    child.setLocalPosition({0, 0, 1});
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
    parent.setParent(&child);
    EXPECT_EQ(parent.parent(), nullptr);
}

TEST_F(TransformTest, LookAtAndDirections) {
    Transform& t = GameObject::create("t")->transform();
    t.setPosition({0, 0, 0});
    t.lookAt({0, 0, -5});
    expectNear(t.forward(), {0, 0, -1});
    expectNear(t.right(), {-1, 0, 0});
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
    std::set<std::uint64_t> seen = {parent.changeStamp(), t.changeStamp()};
    for (const auto& [name, set] : sets) {
        const std::uint64_t before = t.changeStamp();
        (void)t.position();
        (void)t.rotation();
        (void)t.localToWorldMatrix();
        EXPECT_EQ(t.changeStamp(), before) << name;
        set();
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
    expectNear(child.position(), glm::vec3(parent.localToWorldMatrix() * glm::vec4(child.localPosition(), 1.0f)));
}
