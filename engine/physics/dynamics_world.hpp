#pragma once

// Internal to engine/physics: Bullet's world, with its per-step walks over every object cut down
// to the objects that can move.

#include <cstdint>

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include "engine/physics/static_grid.hpp"

namespace engine {

// A track holds a thousand pieces of static scenery. Bullet walks all of them several times a
// step (box updates, kinematic states, island tags) only to skip each one: here those walks go
// over the bodies and body-carried objects alone, in the world's own order, so that every step
// does exactly what Bullet's would. Static objects are asleep for good (nothing wakes a static
// object) and keep the island tag and companion id Bullet gives them. The per-body passes of a
// step leave out the work that cannot change a body (see predictUnconstraintMotion and
// createPredictiveContacts), and work out a body's next pose in our code (integrate_transform.hpp).
class DynamicsWorld : public btDiscreteDynamicsWorld {
public:
    DynamicsWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
                  btCollisionConfiguration* config);

    void addCollisionObject(btCollisionObject* object, int group = btBroadphaseProxy::StaticFilter,
                            int mask = btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter) override;
    void removeCollisionObject(btCollisionObject* object) override;
    void addRigidBody(btRigidBody* body) override;
    void addRigidBody(btRigidBody* body, int group, int mask) override;
    void removeRigidBody(btRigidBody* body) override;

    void updateAabbs() override;

    // The objects a step works on, in world order.
    const btAlignedObjectArray<btCollisionObject*>& moving();
    // Changed whenever moving()'s objects or their order change.
    std::uint64_t movingBuild() const { return movingBuild_; }
    // The other objects that are solid (the scenery that stays put, triggers left out) on a grid,
    // built again after such objects came, went or were moved by code (sceneryMoved()).
    const StaticGrid& scenery();
    void sceneryMoved() { sceneryStale_ = true; }

protected:
    void saveKinematicState(btScalar timeStep) override;
    void predictUnconstraintMotion(btScalar timeStep) override;
    void createPredictiveContacts(btScalar timeStep) override;
    void integrateTransforms(btScalar timeStep) override;

private:
    void added(btCollisionObject* object);
    void removing(const btCollisionObject* object);
    void removed(const btCollisionObject* object);

    btAlignedObjectArray<btCollisionObject*> moving_;
    bool movingStale_ = true;
    std::uint64_t movingBuild_ = 0;
    StaticGrid scenery_;
    bool sceneryStale_ = true;
};

} // namespace engine
