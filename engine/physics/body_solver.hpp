#pragma once

// Internal to engine/physics.

#include <BulletDynamics/ConstraintSolver/btSequentialImpulseConstraintSolver.h>

namespace engine {

// Bullet's sequential impulse solver, with its per-step setup of the bodies done as the library
// does it but with the gyroscopic term worked out in our code (gyroscopic_impulse.hpp).
class BodySolver : public btSequentialImpulseConstraintSolver {
protected:
    void convertBodies(btCollisionObject** bodies, int numBodies, const btContactSolverInfo& infoGlobal) override;
};

} // namespace engine
