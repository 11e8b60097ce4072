#include <array>
#include <bit>
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/body_solver.hpp"
#include "engine/physics/dynamics_world.hpp"

using namespace engine;

namespace {

// One of the worlds under comparison, with its own Bullet parts. The simple broadphase finds
// pairs in the order the objects came, so two worlds fed the same calls meet the same pairs in
// the same order.
template <class World, class Solver = btSequentialImpulseConstraintSolver>
struct Twin {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btSimpleBroadphase broadphase{16};
    Solver solver;
    World world{&dispatcher, &broadphase, &solver, &config};
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btRigidBody>> bodies;

    ~Twin() {
        for (auto& b : bodies) world.removeRigidBody(b.get());
    }

    btRigidBody& add(btCollisionShape* shape, float mass, const btVector3& at) {
        shapes.emplace_back(shape);
        btVector3 inertia(0, 0, 0);
        if (mass > 0) shape->calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
        info.m_startWorldTransform.setOrigin(at);
        bodies.push_back(std::make_unique<btRigidBody>(info));
        world.addRigidBody(bodies.back().get());
        return *bodies.back();
    }

    // A body made as the game makes them: its collider in a compound.
    btRigidBody& addBox(const btVector3& half, float mass, const btVector3& at) {
        auto* compound = new btCompoundShape();
        shapes.emplace_back(new btBoxShape(half));
        compound->addChildShape(btTransform::getIdentity(), shapes.back().get());
        return add(compound, mass, at);
    }

    // Flies on its own line until it hits something, sweeping ahead if its shape is convex.
    void launch(btRigidBody& body, const btVector3& velocity) {
        body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(btVector3(0, 0, 0));
        body.setLinearVelocity(velocity);
        body.setCcdMotionThreshold(0.1f);
        body.setCcdSweptSphereRadius(0.08f);
    }

    // A ground, two resting cones and, for each, a projectile that reaches it after it has
    // fallen asleep: a sphere (convex) at the first, a compound at the damped second.
    Twin() {
        world.setForceUpdateAllAabbs(false);
        add(new btBoxShape(btVector3(60, 0.5f, 60)), 0.0f, btVector3(0, -0.5f, 0));
        addBox(btVector3(0.4f, 0.5f, 0.4f), 40.0f, btVector3(0, 0.5f, 0));
        addBox(btVector3(0.4f, 0.5f, 0.4f), 40.0f, btVector3(0, 0.5f, 6)).setDamping(0.3f, 0.3f);
        launch(add(new btSphereShape(0.3f), 60.0f, btVector3(-40, 0.6f, 0)), btVector3(12, 0, 0));
        launch(addBox(btVector3(0.8f, 0.3f, 0.5f), 800.0f, btVector3(-40, 0.6f, 6)), btVector3(12, 0, 0));
    }

    btRigidBody& dampedCone() { return *bodies[2]; }
};

using Bits = std::array<std::uint32_t, 19>;

// Everything of a body a step can change and the game reads, bit for bit.
Bits stateOf(const btRigidBody& b) {
    Bits bits{};
    std::size_t n = 0;
    auto put = [&](const btVector3& v) {
        for (int i = 0; i < 3; ++i) bits[n++] = std::bit_cast<std::uint32_t>(v[i]);
    };
    const btTransform& t = b.getWorldTransform();
    put(t.getOrigin());
    for (int r = 0; r < 3; ++r) put(t.getBasis()[r]);
    put(b.getLinearVelocity());
    put(b.getAngularVelocity());
    bits[n] = static_cast<std::uint32_t>(b.getActivationState());
    return bits;
}

} // namespace

// Our world cuts work out of Bullet's step: a race must still run as Bullet's own world runs it,
// through a body falling asleep, code writing its velocity without waking it, a hit waking it and
// a convex body sweeping ahead of its motion.
TEST(DynamicsWorld, StepsExactlyAsBulletsWorldThroughSleepAndWakeUp) {
    Twin<btDiscreteDynamicsWorld> bullet;
    Twin<DynamicsWorld> ours;
    bool coneSlept[2] = {false, false};
    for (int step = 0; step < 400; ++step) {
        // Game code may set a sleeping body's velocity without waking it: Bullet damps it.
        for (auto* twin : {&bullet.dampedCone(), &ours.dampedCone()})
            if (!twin->isActive()) twin->setLinearVelocity(btVector3(0, 0, 0.5f));
        bullet.world.stepSimulation(0.02f, 0, 0.02f);
        ours.world.stepSimulation(0.02f, 0, 0.02f);
        for (std::size_t i = 0; i < bullet.bodies.size(); ++i)
            ASSERT_EQ(stateOf(*bullet.bodies[i]), stateOf(*ours.bodies[i])) << "body " << i << " after step " << step;
        for (int c = 0; c < 2; ++c) coneSlept[c] |= !ours.bodies[1 + c]->isActive();
    }
    // The run went through what it is about: both cones slept, then were knocked away.
    for (int c = 0; c < 2; ++c) {
        EXPECT_TRUE(coneSlept[c]) << "cone " << c;
        EXPECT_GT(ours.bodies[1 + c]->getWorldTransform().getOrigin().x(), 1.0f) << "cone " << c;
    }
}

// Our solver sets its bodies up itself, gyroscopic term and all: the same run must come out of it
// as out of Bullet's, bit for bit, hits and tumbling cones included.
TEST(BodySolver, SolvesExactlyAsBulletsSolver) {
    Twin<btDiscreteDynamicsWorld> bullet;
    Twin<btDiscreteDynamicsWorld, BodySolver> ours;
    bool tumbled = false;
    for (int step = 0; step < 400; ++step) {
        bullet.world.stepSimulation(0.02f, 0, 0.02f);
        ours.world.stepSimulation(0.02f, 0, 0.02f);
        for (std::size_t i = 0; i < bullet.bodies.size(); ++i)
            ASSERT_EQ(stateOf(*bullet.bodies[i]), stateOf(*ours.bodies[i])) << "body " << i << " after step " << step;
        tumbled |= ours.bodies[1]->getAngularVelocity().length() > 1.0f;
    }
    EXPECT_TRUE(tumbled); // the gyroscopic term had a spin to work on
}

// The moving objects are kept in step as objects come and go, not gathered again: after every
// change they must be the world's objects that can move, in the world's order (Bullet fills the
// place of a removed object with its last one), and a new static object must carry what the
// island pass leaves on one.
TEST(DynamicsWorld, KeepsItsMovingObjectsInWorldOrderAsObjectsComeAndGo) {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    DynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    btSphereShape shape(0.5f);
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    std::vector<btCollisionObject*> inWorld;

    auto add = [&](int kind) {
        const btVector3 at(static_cast<float>(objects.size()), 0, 0);
        if (kind == 0) {
            // Static scenery or a trigger, as the game makes them.
            auto o = std::make_unique<btCollisionObject>();
            o->setCollisionShape(&shape);
            o->getWorldTransform().setOrigin(at);
            o->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
            o->setActivationState(ISLAND_SLEEPING);
            o->setIslandTag(7);
            world.addCollisionObject(o.get());
            objects.push_back(std::move(o));
        } else {
            // A dynamic body, a kinematic one, a static one (Bullet puts it to sleep).
            btRigidBody::btRigidBodyConstructionInfo info(kind == 1 ? 1.0f : 0.0f, nullptr, &shape);
            info.m_startWorldTransform.setOrigin(at);
            auto b = std::make_unique<btRigidBody>(info);
            if (kind == 2) b->setCollisionFlags(b->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
            world.addRigidBody(b.get());
            objects.push_back(std::move(b));
        }
        inWorld.push_back(objects.back().get());
    };
    auto remove = [&](std::size_t i, bool asObject) {
        btCollisionObject* o = inWorld[i];
        inWorld.erase(inWorld.begin() + static_cast<std::ptrdiff_t>(i));
        if (btRigidBody* b = btRigidBody::upcast(o); b && !asObject) world.removeRigidBody(b);
        else world.removeCollisionObject(o);
    };
    auto expectInStep = [&](int change) {
        std::vector<const btCollisionObject*> want, got;
        const auto& moving = world.moving();
        for (int i = 0; i < moving.size(); ++i) got.push_back(moving[i]);
        const auto& all = world.getCollisionObjectArray();
        for (int i = 0; i < all.size(); ++i) {
            const btCollisionObject* o = all[i];
            const bool staysPut = o->isStaticObject() && !o->isKinematicObject() && o->getActivationState() == ISLAND_SLEEPING;
            if (!staysPut) want.push_back(o);
            else EXPECT_EQ(o->getIslandTag(), -1) << "change " << change;
        }
        ASSERT_EQ(got, want) << "change " << change;
    };

    for (int i = 0; i < 30; ++i) add(i % 5 == 0 ? 1 : i % 7 == 0 ? 2 : 0);
    expectInStep(-1);
    std::mt19937 rng(36);
    for (int change = 0; change < 400; ++change) {
        if (inWorld.size() > 5 && rng() % 2 == 0) remove(rng() % inWorld.size(), rng() % 2 == 0);
        else add(static_cast<int>(rng() % 4));
        expectInStep(change);
    }
    while (!inWorld.empty()) remove(0, false);
    expectInStep(400);
}
