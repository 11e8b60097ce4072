#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/physics/capsule_collider.hpp"
#include "physics_fixture.hpp"

using namespace engine;

class BodyTest : public PhysicsTest {
protected:
    // Without gravity, the applied forces alone decide the velocity. The default of 2 kg is the
    // mass used in the sums of the tests.
    Rigidbody* floating(const std::string& name, const glm::vec3& pos, float mass = 2.0f) {
        Rigidbody* b = ball(name, pos);
        b->setUseGravity(false);
        b->setMass(mass);
        return b;
    }
};

TEST_F(BodyTest, ForceModesOverOneStep) {
    struct Case {
        ForceMode mode;
        // Force: 10 / 2 * 0.02 = 0.1. Acceleration ignores mass: 10 * 0.02 = 0.2. Impulse ignores
        // time: 10 / 2 = 5. VelocityChange ignores both.
        float expectedDv; // 10 units on a 2 kg body over one 0.02 s step
    } cases[] = {{ForceMode::Force, 0.1f}, {ForceMode::Acceleration, 0.2f}, {ForceMode::Impulse, 5.0f},
                 {ForceMode::VelocityChange, 10.0f}};
    int i = 0;
    for (const Case& c : cases) {
        // Bodies stand 10 units apart so that they cannot touch and disturb each other's velocity.
        Rigidbody* b = floating("B" + std::to_string(i), {i * 10.0f, 0, 0});
        b->addForce({10, 0, 0}, c.mode);
        EXPECT_EQ(b->velocity().x, 0.0f) << "applied in the step, not at once";
        frames(1);
        EXPECT_NEAR(b->velocity().x, c.expectedDv, 1e-4f) << i;
        ++i;
    }
}

TEST_F(BodyTest, DragAndAngularDragSlowEachStep) {
    Rigidbody* b = floating("B", {0, 0, 0});
    b->setDrag(2.0f);
    b->setAngularDrag(5.0f);
    b->setVelocities({10, 0, 0}, {0, 4, 0});
    frames(1);
    // Drag takes a linear share per step, not an exponential one: 10 * 0.96 = 9.6, and for the
    // spin 4 * 0.9 = 3.6.
    EXPECT_NEAR(b->velocity().x, 10.0f * (1.0f - 2.0f * 0.02f), 1e-4f);
    EXPECT_NEAR(b->angularVelocity().y, 4.0f * (1.0f - 5.0f * 0.02f), 1e-4f);
}

TEST_F(BodyTest, StaticColliderMovedByCodeFollows) {
    // The wall is 1 thick, so its near face is half a unit before its centre: a centre at x = 8 is
    // hit at 7.5, and one at 3 is hit at 2.5.
    auto* wall = floorBox({1, 4, 4}, {5, 2, 0});
    RaycastHit hit;
    ASSERT_TRUE(Physics::raycast({0, 1, 0}, {1, 0, 0}, hit));
    wall->transform().setPosition({8, 2, 0});
    // Without this call, a query in the same frame could still see the wall at its old place.
    Physics::syncTransforms(); // at once
    ASSERT_TRUE(Physics::raycast({0, 1, 0}, {1, 0, 0}, hit));
    EXPECT_NEAR(hit.distance, 7.5f, 1e-3f);
    wall->transform().setPosition({3, 2, 0});
    frames(3); // within a few steps
    ASSERT_TRUE(Physics::raycast({0, 1, 0}, {1, 0, 0}, hit));
    EXPECT_NEAR(hit.distance, 2.5f, 1e-3f);
}

// Steps look at the static colliders a slice at a time, from a list kept beside the colliders.
// With colliders removed and added in between, each kind of move by code (of the collider, of
// its parent, to another parent, into a body) is seen within a round of slices: the collider
// answers rays where it went, and meets the body it was moved onto.
TEST_F(BodyTest, StaticCollidersMovedByCodeAmongManyAreAllFound) {
    auto* row = GameObject::create("Row");
    std::vector<GameObject*> posts;
    auto post = [&](const std::string& name, const glm::vec3& at) {
        auto* go = GameObject::create(name);
        go->transform().setPosition(at);
        go->addComponent<BoxCollider>();
        posts.push_back(go);
        return go;
    };
    for (int i = 0; i < 70; ++i) {
        GameObject* go = post("P" + std::to_string(i), {i * 2.0f, 0.5f, 0.0f});
        if (i >= 40) go->transform().setParent(&row->transform());
    }
    Rigidbody* ball = floating("Ball", {20.0f, 0.5f, 40.0f});
    std::vector<std::string> log;
    ball->gameObject().addComponent<ContactRecorder>()->log = &log;
    frames(2);
    GameObject::destroy(posts[5]);
    GameObject::destroy(posts[17]);
    frames(1);
    GameObject* late = post("Late", {-10.0f, 0.5f, 0.0f});
    frames(1);

    posts[10]->transform().setPosition({20.0f, 0.5f, -20.0f});
    row->transform().setPosition({0.0f, 0.0f, 30.0f});
    posts[3]->transform().setParent(&row->transform(), false); // local (6, 0.5, 0) under the row
    late->transform().setPosition({-10.0f, 0.5f, 25.0f});
    posts[20]->transform().setPosition({20.0f, 0.5f, 40.8f});
    frames(3);
    struct Case {
        const char* name;
        glm::vec3 at;
    } cases[] = {{"P10", {20, 0, -20}}, {"P50", {100, 0, 30}}, {"P3", {6, 0, 30}}, {"Late", {-10, 0, 25}}};
    for (const Case& c : cases) {
        RaycastHit hit;
        ASSERT_TRUE(Physics::raycast(c.at + glm::vec3(0, 5, 0), {0, -1, 0}, hit, 10.0f)) << c.name;
        EXPECT_EQ(hit.collider->gameObject().name(), c.name);
        EXPECT_NEAR(hit.distance, 4.0f, 1e-3f) << c.name;
    }
    EXPECT_EQ(std::count(log.begin(), log.end(), "Ball enter:P20"), 1);
}

// A chain found unmoved is taken as unmoved until one of its transforms changes: a collider
// moved under a parent of its own later follows that parent's moves too, rounds of slices on.
TEST_F(BodyTest, StaticColliderUnderANewParentFollowsThatParentLater) {
    std::vector<GameObject*> posts;
    for (int i = 0; i < 70; ++i) {
        auto* go = GameObject::create("P" + std::to_string(i));
        go->transform().setPosition({i * 2.0f, 0.5f, 0.0f});
        go->addComponent<BoxCollider>();
        posts.push_back(go);
    }
    frames(3);
    auto* carrier = GameObject::create("Carrier");
    posts[7]->transform().setParent(&carrier->transform());
    frames(6);
    carrier->transform().setPosition({0.0f, 0.0f, 30.0f});
    frames(3);
    RaycastHit hit;
    ASSERT_TRUE(Physics::raycast({14.0f, 5.0f, 30.0f}, {0, -1, 0}, hit, 10.0f));
    EXPECT_EQ(hit.collider->gameObject().name(), "P7");
    EXPECT_NEAR(hit.distance, 4.0f, 1e-3f);
}

TEST_F(BodyTest, RelativeForceForceAtPositionAndSetVelocitiesAtOnce) {
    Rigidbody* b = floating("B", {0, 0, 0});
    b->transform().setRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    // Lets the body take over the new rotation before a force relative to it is added.
    frames(1);
    b->addRelativeForce({0, 0, 1}, ForceMode::VelocityChange); // local forward is world +x
    frames(1);
    EXPECT_NEAR(b->velocity().x, 1.0f, 1e-4f);
    EXPECT_NEAR(b->velocity().z, 0.0f, 1e-4f);

    b->setVelocities({0, 0, 0}, {0, 0, 0});
    // No frame has run since the call, so this reads the velocity as set.
    EXPECT_EQ(b->velocity(), glm::vec3(0.0f));
    // Off-centre push: it also spins.
    b->addForceAtPosition({0, 0, 10}, b->worldCenterOfMass() + glm::vec3(1, 0, 0), ForceMode::Impulse);
    // An arm of (1, 0, 0) and a push of (0, 0, 10) give a turning moment of -10 about y, hence the
    // absolute value below.
    frames(1);
    EXPECT_GT(std::fabs(b->angularVelocity().y), 0.1f);
}

TEST_F(BodyTest, APushAtTheCentreRightAfterATeleportDoesNotSpin) {
    Rigidbody* b = floating("B", {0, 0, 0});
    b->setCenterOfMass({0, -0.2f, 0});
    frames(1);
    // Moved far by code, then pushed at its new centre before any step has carried the move out.
    b->transform().setPosition({300, 5, -200});
    EXPECT_NEAR(glm::distance(b->worldCenterOfMass(), glm::vec3(300, 4.8f, -200)), 0.0f, 1e-4f);
    const glm::vec3 centre = b->worldCenterOfMass();
    b->addForceAtPosition({0, -1000, 0}, centre + glm::vec3(1, 0, 0));
    b->addForceAtPosition({0, -1000, 0}, centre - glm::vec3(1, 0, 0));
    frames(1);
    EXPECT_LT(glm::length(b->angularVelocity()), 1e-3f);
    EXPECT_NEAR(b->velocity().y, -2000.0f / 2.0f * 0.02f, 1e-3f);
}

TEST_F(BodyTest, OneForceAtSeveralPointsPushesAsThatManySinglePushesBitForBit) {
    // A turned body with its centre of mass off its origin, as a car's is.
    auto pushOnce = [this](bool together) {
        Engine::resetForTests();
        Rigidbody* b = floating("B", {3.1f, 0.7f, -2.3f});
        b->setCenterOfMass({0.13f, -0.4f, 0.27f});
        b->transform().setRotation(glm::angleAxis(0.7f, glm::normalize(glm::vec3(0.3f, 1.0f, 0.2f))));
        frames(1);
        const glm::vec3 at = b->transform().position();
        const glm::vec3 points[] = {at + glm::vec3(-0.8f, -0.3f, 1.4f), at + glm::vec3(0.8f, -0.3f, 1.4f),
                                    at + glm::vec3(-0.8f, -0.3f, -1.3f), at + glm::vec3(0.8f, -0.3f, -1.3f)};
        const glm::vec3 force(0.7f, -55.0f, 3.1f);
        if (together) b->addForceAtPositions(force, points);
        else for (const glm::vec3& p : points) b->addForceAtPosition(force, p);
        frames(1);
        const glm::vec3 v = b->velocity(), w = b->angularVelocity();
        return std::vector<float>{v.x, v.y, v.z, w.x, w.y, w.z};
    };
    const std::vector<float> single = pushOnce(false), together = pushOnce(true);
    EXPECT_EQ(std::memcmp(single.data(), together.data(), single.size() * sizeof(float)), 0);
    // The points lie off the centre: the pushes also turn the body.
    EXPECT_GT(std::fabs(single[3]) + std::fabs(single[4]) + std::fabs(single[5]), 1e-3f);
}

TEST_F(BodyTest, ExplosionFallsOffLinearlyAndStopsAtRadius) {
    const glm::vec3 centre(0, 0, 0);
    // The falloff uses the nearest surface point, not the centre: the ball's radius is 0.5, so 2.5
    // becomes 2.
    Rigidbody* nearBody = floating("Near", {2.5f, 0, 0}); // nearest point 2 m from the centre
    Rigidbody* farBody = floating("Far", {6.5f, 0, 0});   // 6 m
    // Its nearest point is 11.5 m away, beyond the radius of 8, so it must stay exactly at rest.
    Rigidbody* outside = floating("Out", {12.0f, 0, 0});
    frames(1);
    for (Rigidbody* b : {nearBody, farBody, outside}) b->addExplosionForce(100.0f, centre, 8.0f, 0.0f, ForceMode::Impulse);
    frames(1);
    // 1 - 2/8 = 0.75 and 1 - 6/8 = 0.25 of 100 N s on 2 kg.
    EXPECT_NEAR(nearBody->velocity().x, 37.5f, 0.01f);
    EXPECT_NEAR(farBody->velocity().x, 12.5f, 0.01f);
    EXPECT_EQ(outside->velocity(), glm::vec3(0.0f));

    // The upward modifier lowers the centre for the direction: the push lifts.
    Rigidbody* lifted = floating("Lift", {0, 10, 2.5f});
    frames(1);
    // The centre drops by 2 to y = 8, which makes the push direction (0, 2, 2.5): up and forward
    // in similar measure.
    lifted->addExplosionForce(100.0f, {0, 10, 0}, 8.0f, 2.0f, ForceMode::Impulse);
    frames(1);
    EXPECT_GT(lifted->velocity().y, 10.0f);
    EXPECT_GT(lifted->velocity().z, 10.0f);
}

TEST_F(BodyTest, ConstraintsFreezeAxes) {
    floorBox();
    auto* go = GameObject::create("Car");
    go->transform().setPosition({0, 3, 0});
    go->addComponent<BoxCollider>()->setSize({2, 1, 4});
    auto* b = go->addComponent<Rigidbody>();
    // The flags combine by bitwise or. Movement along y is left out so that the box can fall.
    b->setConstraints(FreezePositionX | FreezePositionZ | FreezeRotation);
    frames(1);
    b->addForce({500, 0, 500}, ForceMode::VelocityChange);
    b->addTorque({0, 50, 0}, ForceMode::VelocityChange);
    // 60 frames are 1.2 s, time enough to drop from 3 and come to rest with the centre of the 1
    // high box at 0.5.
    frames(60);
    EXPECT_NEAR(go->transform().position().x, 0.0f, 1e-5f);
    EXPECT_NEAR(go->transform().position().z, 0.0f, 1e-5f);
    EXPECT_NEAR(go->transform().position().y, 0.5f, 0.05f); // vertical movement stays free
    // A dot product of 1 means the box still faces +z despite the torque.
    EXPECT_NEAR(glm::dot(go->transform().forward(), glm::vec3(0, 0, 1)), 1.0f, 1e-5f);

    b->setConstraints(None);
    b->addForce({5, 0, 0}, ForceMode::VelocityChange);
    // 5 units per second for 0.2 s is at most 1 unit; the check for 0.5 leaves room for friction.
    frames(10);
    EXPECT_GT(go->transform().position().x, 0.5f);
}

TEST_F(BodyTest, TransformMovedByCodeTeleportsAndKeepsVelocity) {
    Rigidbody* b = floating("B", {0, 0, 0});
    b->setVelocity({1, 0, 0});
    frames(1);
    b->transform().setPosition({100, 0, 0});
    frames(1);
    // The step starts from the new place and adds 1 * 0.02. A velocity derived from the jump
    // itself would be 5000.
    EXPECT_NEAR(b->transform().position().x, 100.02f, 1e-3f);
    EXPECT_NEAR(b->velocity().x, 1.0f, 1e-5f);
}

TEST_F(BodyTest, KinematicMovePositionSweepsAndPushes) {
    floorBox();
    auto* pusher = GameObject::create("Pusher");
    pusher->transform().setPosition({-3, 1, 0});
    pusher->addComponent<BoxCollider>()->setSize({1, 2, 2});
    auto* k = pusher->addComponent<Rigidbody>();
    k->setIsKinematic(true);
    Rigidbody* crate = ball("Crate", {0, 0.5f, 0});
    frames(5);
    for (int i = 0; i < 60; ++i) {
        // Each target builds on the position the last frame wrote back, so 60 moves of 0.1 add up
        // to 6: from -3 to 3.
        k->movePosition(pusher->transform().position() + glm::vec3(0.1f, 0, 0));
        frames(1);
    }
    EXPECT_NEAR(pusher->transform().position().x, 3.0f, 1e-3f);
    EXPECT_NEAR(pusher->transform().position().y, 1.0f, 1e-5f); // gravity does not move it
    // The ball started in the pusher's path at x = 0, so it can only be here if it was pushed
    // along.
    EXPECT_GT(crate->transform().position().x, 3.0f);

    // A dynamic body moved to a pose is placed there within the step.
    Rigidbody* d = floating("D", {0, 20, 0});
    // Both requests are still pending when the frame runs and must be applied together in that one
    // step.
    d->moveRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    d->movePosition({5, 20, 5});
    frames(1);
    EXPECT_NEAR(d->transform().position().x, 5.0f, 1e-4f);
    // A quarter turn about y takes forward from +z to +x.
    EXPECT_NEAR(glm::dot(d->transform().forward(), glm::vec3(1, 0, 0)), 1.0f, 1e-4f);
}

TEST_F(BodyTest, CentreOfMassAndChildCollidersFormOneBody) {
    auto* root = GameObject::create("Root");
    root->transform().setPosition({0, 5, 0});
    auto* a = GameObject::create("A");
    a->transform().setParent(&root->transform(), false);
    a->transform().setLocalPosition({-1, 0, 0});
    a->addComponent<BoxCollider>();
    auto* c = GameObject::create("C");
    c->transform().setParent(&root->transform(), false);
    c->transform().setLocalPosition({1, 0, 0});
    c->addComponent<CapsuleCollider>()->setDirection(2);
    // The root has no collider of its own; the body gathers those of its two children.
    auto* b = root->addComponent<Rigidbody>();
    b->setUseGravity(false);
    frames(1);
    EXPECT_EQ(b->colliders().size(), 2u);
    // Both children sit at local height 0, so the computed centre does too.
    EXPECT_NEAR(b->centerOfMass().y, 0.0f, 1e-4f);
    b->setCenterOfMass({0, -0.5f, 0.25f});
    frames(1);
    // The centre is given in local space: 5 - 0.5 = 4.5 in height and 0 + 0.25 in z.
    EXPECT_NEAR(b->worldCenterOfMass().y, 4.5f, 1e-4f);
    EXPECT_NEAR(b->worldCenterOfMass().z, 0.25f, 1e-4f);
    // The transform still sits where it was: only the body's centre moved.
    EXPECT_NEAR(root->transform().position().y, 5.0f, 1e-4f);
}

namespace {
// A small pile of tumbling crates, reproducible pose by pose.
std::vector<float> runPile() {
    // Each run must start from an empty engine, or the second would also simulate the first one's
    // crates.
    engine::Engine::resetForTests();
    auto* floor = GameObject::create("Floor");
    floor->transform().setPosition({0, -0.5f, 0});
    floor->addComponent<BoxCollider>()->setSize({40, 1, 40});
    std::vector<Rigidbody*> crates;
    for (int i = 0; i < 8; ++i) {
        auto* go = GameObject::create("Crate");
        // Heights go from 1.0 to 8.7 in steps of 1.1, with sideways shifts and growing tilts, so
        // the crates knock each other over instead of stacking neatly.
        go->transform().setPosition({0.3f * i, 1.0f + 1.1f * i, 0.2f * (i % 3)});
        go->transform().setRotation(glm::angleAxis(0.3f * i, glm::normalize(glm::vec3(1, 2, 3))));
        go->addComponent<BoxCollider>();
        auto* b = go->addComponent<Rigidbody>();
        b->setAngularVelocity({0.1f * i, 0, 0});
        crates.push_back(b);
    }
    // 150 frames are 3 s of falling and colliding, in which even a tiny difference between runs
    // would have time to grow.
    for (int f = 0; f < 150; ++f) engine::Engine::runFrame(0.02f);
    std::vector<float> poses;
    for (Rigidbody* b : crates) {
        const glm::vec3 p = b->transform().position();
        const glm::quat r = b->transform().rotation();
        // Seven floats per crate, 56 in all. They are copied out as plain values because the next
        // run resets the engine that holds the bodies.
        poses.insert(poses.end(), {p.x, p.y, p.z, r.w, r.x, r.y, r.z});
    }
    return poses;
}
} // namespace

TEST_F(BodyTest, SameRunTwiceGivesTheSamePosesBitForBit) {
    const std::vector<float> first = runPile();
    const std::vector<float> second = runPile();
    // Must hold before the comparison, which reads the first vector's length from both.
    ASSERT_EQ(first.size(), second.size());
    // Comparing bytes is stricter than comparing floats: 0.0 and -0.0 would count as different.
    EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(float)), 0);
    // The pile really moved.
    EXPECT_NE(first[1], 1.0f);
}

TEST_F(BodyTest, ASleepingBodyStaysPutUntilSomethingAwakeHitsIt) {
    floorBox();
    // Put to sleep before the world has it, a hair above the floor: it hangs there, unworked on.
    Rigidbody* sleeper = ball("Sleeper", {0, 0.52f, 0});
    sleeper->sleep();
    EXPECT_TRUE(sleeper->isSleeping());
    frames(50);
    EXPECT_TRUE(sleeper->isSleeping());
    EXPECT_EQ(sleeper->position().y, 0.52f);
    // Put to sleep while falling: it stops where it is.
    Rigidbody* faller = ball("Faller", {5, 3, 0});
    frames(5);
    EXPECT_LT(faller->velocity().y, -0.5f);
    faller->sleep();
    const float stoppedAt = faller->position().y;
    frames(20);
    EXPECT_TRUE(faller->isSleeping());
    EXPECT_EQ(faller->position().y, stoppedAt);
    EXPECT_EQ(faller->velocity(), glm::vec3(0.0f));
    // A ball rolled into the sleeper wakes it and knocks it on.
    Rigidbody* striker = ball("Striker", {-3, 0.5f, 0});
    striker->setVelocity({6, 0, 0});
    frames(40);
    EXPECT_FALSE(sleeper->isSleeping());
    EXPECT_GT(sleeper->position().x, 0.5f);
}
