/*
 * Refills the solver's body pool for one solve, then adds the gyroscopic terms a body's flags ask
 * for to its external torque impulse.
 */
#include "engine/physics/body_solver.hpp"

#include <BulletDynamics/Dynamics/btRigidBody.h>

#include "engine/physics/gyroscopic_impulse.hpp"

namespace engine {

void BodySolver::convertBodies(btCollisionObject** bodies, int numBodies, const btContactSolverInfo& infoGlobal) {
    // getOrInitSolverBody takes a non-negative id as an existing pool slot, so ids left from an
    // earlier solve must go first.
    for (int i = 0; i < numBodies; ++i) bodies[i]->setCompanionId(-1);
    // The extra slot is for the fixed body that static objects share.
    m_tmpSolverBodyPool.reserve(numBodies + 1);
    m_tmpSolverBodyPool.resizeNoInitialize(0); // resize(0): solver bodies need no destruction

    for (int i = 0; i < numBodies; ++i) {
        const int bodyId = getOrInitSolverBody(*bodies[i], infoGlobal.m_timeStep);
        btRigidBody* body = btRigidBody::upcast(bodies[i]);
        if (!body || !body->getInvMass()) continue;
        btSolverBody& solverBody = m_tmpSolverBodyPool[bodyId];
        const int flags = body->getFlags();
        if (flags & BT_ENABLE_GYROSCOPIC_FORCE_EXPLICIT) {
            const btVector3 gyroForce = body->computeGyroscopicForceExplicit(infoGlobal.m_maxGyroscopicForce);
            // The explicit form gives a torque, hence the inverse inertia and time step here; the
            // implicit ones take the step themselves.
            solverBody.m_externalTorqueImpulse -= gyroForce * body->getInvInertiaTensorWorld() * infoGlobal.m_timeStep;
        }
        if (flags & BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_WORLD)
            solverBody.m_externalTorqueImpulse += body->computeGyroscopicImpulseImplicit_World(infoGlobal.m_timeStep);
        if (flags & BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY)
            solverBody.m_externalTorqueImpulse += GyroscopicImpulse::of(*body, infoGlobal.m_timeStep);
    }
}

} // namespace engine
