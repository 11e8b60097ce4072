/*
 * Aims the rig at its target in two stages, yaw and then pitch, each limited to half of
 * rotationRange either side of the rest pose. The start step records that pose, and every later
 * angle is relative to it. The limited angles are smoothed over time through followAngles and
 * followVelocity, which carry over between frames.
 */
#include "race/camera/lookat_target.hpp"

#include <cmath>

#include "engine/core/maths.hpp"

namespace vantorel {

using engine::Mathf;
using engine::Quat;

void LookatTarget::start() { originalRotation = transform().localRotation(); }

void LookatTarget::FollowTarget(float deltaTime) {
    engine::GameObject* followed = target.get();
    if (deltaTime <= 0.0f || !followed) return;
    engine::Transform& rig = transform();
    const glm::vec3 aim = followed->transform().position();

    // The rest pose is restored first so that the target is measured from it and not from last
    // frame's aim.
    rig.setLocalRotation(originalRotation);
    glm::vec3 local = rig.inverseTransformPoint(aim);
    const float halfY = rotationRange.y * 0.5f, halfX = rotationRange.x * 0.5f;
    // A range of 90 allows 45 degrees each way, so a target at 70 gives 45; a range of 0 holds the
    // axis still.
    const float yAngle = Mathf::clamp(std::atan2(local.x, local.z) * Mathf::Rad2Deg, -halfY, halfY);
    // Pitch is measured with the yaw already applied, as the target's forward distance changes
    // with it.
    rig.setLocalRotation(originalRotation * Quat::euler(0.0f, yAngle, 0.0f));
    local = rig.inverseTransformPoint(aim);
    const float xAngle = Mathf::clamp(std::atan2(local.y, local.z) * Mathf::Rad2Deg, -halfX, halfX);

    // Takes the shorter way round: from 350 towards 10 the goal is 370, not 10.
    const glm::vec3 goal(followAngles.x + Mathf::deltaAngle(followAngles.x, xAngle),
                         followAngles.y + Mathf::deltaAngle(followAngles.y, yAngle), followAngles.z);
    followAngles = engine::Vec3::smoothDamp(followAngles, goal, followVelocity, followSpeed, Mathf::Infinity, deltaTime);
    // Replaces the trial rotations above. Pitch is negated because xAngle is positive for a target
    // above.
    rig.setLocalRotation(originalRotation * Quat::euler(-followAngles.x, followAngles.y, 0.0f));
}

} // namespace vantorel
