#pragma once

// Internal to engine/physics.

#include <LinearMath/btTransform.h>
#include <LinearMath/btTransformUtil.h>

#include "engine/core/quaternion_lanes.hpp"
#include "engine/physics/basis_rotation.hpp"

namespace engine {

// btTransformUtil::integrateTransform (a body's pose a step on at its velocities; Bullet's world
// has the library's copy of it), with the rotation read from the basis and the quaternion
// product on lanes: the same operations in the same order, the same pose to the bit.
inline void integrateTransform(const btTransform& curTrans, const btVector3& linvel, const btVector3& angvel, btScalar timeStep,
                               btTransform& predictedTransform) {
    predictedTransform.setOrigin(curTrans.getOrigin() + linvel * timeStep);

    btVector3 axis;
    btScalar fAngle2 = angvel.length2();
    btScalar fAngle = 0;
    if (fAngle2 > SIMD_EPSILON) fAngle = btSqrt(fAngle2);
    // Bullet limits the angular motion of a step.
    if (fAngle * timeStep > ANGULAR_MOTION_THRESHOLD) fAngle = ANGULAR_MOTION_THRESHOLD / timeStep;
    if (fAngle < btScalar(0.001))
        axis = angvel * (btScalar(0.5) * timeStep - (timeStep * timeStep * timeStep) * (btScalar(0.020833333333)) * fAngle * fAngle);
    else
        axis = angvel * (btSin(btScalar(0.5) * fAngle * timeStep) / fAngle);
    const quaternion_lanes::Lanes dorn{axis.x(), axis.y(), axis.z(), btCos(fAngle * timeStep * btScalar(0.5))};
    const quaternion_lanes::Lanes predicted = quaternion_lanes::product(dorn, rotationOf(curTrans.getBasis()));

    btQuaternion predictedOrn(predicted[0], predicted[1], predicted[2], predicted[3]);
    predictedOrn.safeNormalize();
    if (predictedOrn.length2() > SIMD_EPSILON) predictedTransform.setRotation(predictedOrn);
    else predictedTransform.setBasis(curTrans.getBasis());
}

} // namespace engine
