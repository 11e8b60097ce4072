#include "engine/physics/dynamics_world.hpp"

#include <bit>
#include <cstdint>
#include <new>

#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>

#include "engine/physics/integrate_transform.hpp"

namespace engine {
namespace {

bool staysPut(const btCollisionObject* o) {
    return o->isStaticObject() && !o->isKinematicObject() && o->getActivationState() == ISLAND_SLEEPING;
}

// What Bullet's island pass leaves on a static object.
void leftByIslands(btCollisionObject* object) {
    object->setIslandTag(-1);
    object->setCompanionId(-2);
    object->setHitFraction(btScalar(1.0));
}

// Scenery a ray for solid objects can meet (triggers come and go as they are picked up).
bool solidScenery(const btCollisionObject* o) { return staysPut(o) && o->hasContactResponse(); }

// Bullet's island bookkeeping (STATIC_SIMULATION_ISLAND_OPTIMIZATION), over the moving objects.
class MovingIslands : public btSimulationIslandManager {
public:
    explicit MovingIslands(DynamicsWorld& world) : world_(world) {}

    void updateActivationState(btCollisionWorld* colWorld, btDispatcher* dispatcher) override {
        const auto& objects = world_.moving();
        int index = 0;
        for (int i = 0; i < objects.size(); ++i) {
            btCollisionObject* o = objects[i];
            if (!o->isStaticOrKinematicObject()) o->setIslandTag(index++);
            o->setCompanionId(-1);
            o->setHitFraction(btScalar(1.0));
        }
        initUnionFind(index);
        findUnions(dispatcher, colWorld);
    }

    void storeIslandActivationState(btCollisionWorld*) override {
        const auto& objects = world_.moving();
        int index = 0;
        for (int i = 0; i < objects.size(); ++i) {
            btCollisionObject* o = objects[i];
            if (!o->isStaticOrKinematicObject()) {
                o->setIslandTag(getUnionFind().find(index));
                getUnionFind().getElement(index).m_sz = o->getWorldArrayIndex();
                o->setCompanionId(-1);
                ++index;
            } else {
                o->setIslandTag(-1);
                o->setCompanionId(-2);
            }
        }
    }

private:
    DynamicsWorld& world_;
};

bool positiveZero(const btVector3& v) {
    return std::bit_cast<std::uint32_t>(v.x()) == 0 && std::bit_cast<std::uint32_t>(v.y()) == 0 &&
           std::bit_cast<std::uint32_t>(v.z()) == 0;
}

// Asleep with the velocities Bullet zeroed as it fell asleep: damping keeps them zero, and the
// pose predicted from them is read by nothing before the step that wakes the body predicts or
// integrates a new one (its box is updated only while awake unless all boxes are, and our code
// that places a body sets that pose too).
bool stillAsleep(const btRigidBody& body) {
    return !body.isActive() && positiveZero(body.getLinearVelocity()) && positiveZero(body.getAngularVelocity());
}

} // namespace

DynamicsWorld::DynamicsWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
                             btCollisionConfiguration* config)
    : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, config) {
    // The base world frees its island manager as it allocated it: replace it in kind.
    m_islandManager->~btSimulationIslandManager();
    btAlignedFree(m_islandManager);
    m_islandManager = new (btAlignedAlloc(sizeof(MovingIslands), 16)) MovingIslands(*this);
}

// Bodies and triggers come and go during a race: the grid is built again only for solid scenery,
// and the moving objects are kept in step without a walk over the thousand that stay put.
// A new object is the world's last; told twice of one (a body added as an object), the second
// call changes nothing.
void DynamicsWorld::added(btCollisionObject* object) {
    if (solidScenery(object)) sceneryStale_ = true;
    if (movingStale_) return;
    const int last = m_collisionObjects.size() - 1;
    if (last < 0 || m_collisionObjects[last] != object) {
        movingStale_ = true; // not added after all (no shape): gathered again
        return;
    }
    if (moving_.size() > 0 && moving_[moving_.size() - 1] == object) return;
    if (staysPut(object)) {
        leftByIslands(object);
        return;
    }
    moving_.push_back(object);
    ++movingBuild_;
}

void DynamicsWorld::removing(const btCollisionObject* object) {
    if (!sceneryStale_ && scenery_.holds(object)) sceneryStale_ = true;
}

// Bullet puts the world's last object where the one taken out was: the moving ones stay in world
// order sorted by their places. Told twice of one removal (a body removed as an object), the
// second changes nothing.
void DynamicsWorld::removed(const btCollisionObject* object) {
    if (movingStale_) return;
    int at = moving_.findLinearSearch(const_cast<btCollisionObject*>(object));
    if (at < moving_.size()) {
        for (; at + 1 < moving_.size(); ++at) moving_[at] = moving_[at + 1];
        moving_.pop_back();
        ++movingBuild_;
    }
    for (int i = 1; i < moving_.size(); ++i) {
        btCollisionObject* o = moving_[i];
        int j = i;
        for (; j > 0 && moving_[j - 1]->getWorldArrayIndex() > o->getWorldArrayIndex(); --j) moving_[j] = moving_[j - 1];
        if (j == i) continue;
        moving_[j] = o;
        ++movingBuild_;
    }
}

void DynamicsWorld::addCollisionObject(btCollisionObject* object, int group, int mask) {
    btDiscreteDynamicsWorld::addCollisionObject(object, group, mask);
    added(object);
}

void DynamicsWorld::removeCollisionObject(btCollisionObject* object) {
    removing(object);
    btDiscreteDynamicsWorld::removeCollisionObject(object);
    removed(object);
}

void DynamicsWorld::addRigidBody(btRigidBody* body) {
    btDiscreteDynamicsWorld::addRigidBody(body);
    added(body);
}

void DynamicsWorld::addRigidBody(btRigidBody* body, int group, int mask) {
    btDiscreteDynamicsWorld::addRigidBody(body, group, mask);
    added(body);
}

void DynamicsWorld::removeRigidBody(btRigidBody* body) {
    removing(body);
    btDiscreteDynamicsWorld::removeRigidBody(body);
    removed(body);
}

const btAlignedObjectArray<btCollisionObject*>& DynamicsWorld::moving() {
    if (!movingStale_) return moving_;
    movingStale_ = false;
    ++movingBuild_;
    moving_.resize(0);
    for (int i = 0; i < m_collisionObjects.size(); ++i) {
        btCollisionObject* o = m_collisionObjects[i];
        if (staysPut(o)) leftByIslands(o);
        else moving_.push_back(o);
    }
    return moving_;
}

const StaticGrid& DynamicsWorld::scenery() {
    if (!sceneryStale_) return scenery_;
    sceneryStale_ = false;
    std::vector<const btCollisionObject*> still;
    for (int i = 0; i < m_collisionObjects.size(); ++i)
        if (solidScenery(m_collisionObjects[i])) still.push_back(m_collisionObjects[i]);
    scenery_.build(still);
    return scenery_;
}

void DynamicsWorld::updateAabbs() {
    if (m_forceUpdateAllAabbs) {
        btDiscreteDynamicsWorld::updateAabbs();
        return;
    }
    const auto& objects = moving();
    for (int i = 0; i < objects.size(); ++i)
        if (objects[i]->isActive()) updateSingleAabb(objects[i]);
}

void DynamicsWorld::saveKinematicState(btScalar timeStep) {
    const auto& objects = moving();
    for (int i = 0; i < objects.size(); ++i) {
        btRigidBody* body = btRigidBody::upcast(objects[i]);
        if (body && body->getActivationState() != ISLAND_SLEEPING && body->isKinematicObject())
            body->saveKinematicState(timeStep);
    }
}

void DynamicsWorld::predictUnconstraintMotion(btScalar timeStep) {
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody* body = m_nonStaticRigidBodies[i];
        if (body->isStaticOrKinematicObject() || (!m_forceUpdateAllAabbs && stillAsleep(*body))) continue;
        // Without damping Bullet scales the velocities by powf(1, dt), which is one: they stay as
        // they are (no body here asks for Bullet's additional damping).
        if (body->getLinearDamping() != btScalar(0) || body->getAngularDamping() != btScalar(0)) body->applyDamping(timeStep);
        integrateTransform(body->getWorldTransform(), body->getLinearVelocity(), body->getAngularVelocity(), timeStep,
                           body->getInterpolationWorldTransform());
    }
}

// Bullet predicts every awake body's next pose here only to sweep convex shapes ahead; for any
// other shape its pass does no more than reset the hit fraction.
void DynamicsWorld::createPredictiveContacts(btScalar timeStep) {
    releasePredictiveContacts();
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody* body = m_nonStaticRigidBodies[i];
        if (body->getCollisionShape()->isConvex()) createPredictiveContactsInternal(&body, 1, timeStep);
        else body->setHitFraction(btScalar(1));
    }
}

// Bullet's pass, body by body. Only a convex body's motion can be cut short by a sweep
// (continuous collision): Bullet's own pass takes each of those.
void DynamicsWorld::integrateTransforms(btScalar timeStep) {
    if (m_applySpeculativeContactRestitution) {
        btDiscreteDynamicsWorld::integrateTransforms(timeStep);
        return;
    }
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody* body = m_nonStaticRigidBodies[i];
        if (body->getCollisionShape()->isConvex()) {
            integrateTransformsInternal(&body, 1, timeStep);
            continue;
        }
        body->setHitFraction(btScalar(1));
        if (!body->isActive() || body->isStaticOrKinematicObject()) continue;
        btTransform predicted;
        integrateTransform(body->getWorldTransform(), body->getLinearVelocity(), body->getAngularVelocity(), timeStep, predicted);
        body->proceedToTransform(predicted);
    }
}

} // namespace engine
