/*
 * Adds a noise-driven sway on top of the aim worked out by LookatTarget. The base step must run
 * first: it rewrites the rotation from its rest pose, so the sway never accumulates, and it
 * refreshes followVelocity, which scales the tracking part.
 */
#include "race/camera/hand_held_cam.hpp"

#include "engine/core/maths.hpp"
#include "engine/core/time.hpp"
#include "race/camera/target_field_of_view.hpp"

namespace vantorel {

void HandHeldCam::FollowTarget(float deltaTime) {
    // Without this test the base would return early and the sway would pile up on the old
    // rotation.
    if (deltaTime <= 0.0f || !target) return;
    LookatTarget::FollowTarget(deltaTime);
    const float t = engine::Time::time() * swaySpeed;
    const float nx = engine::Mathf::perlinNoise(0.0f, t) - 0.5f;
    // Sampling 100 further along gives this axis a movement of its own.
    const float ny = engine::Mathf::perlinNoise(0.0f, t + 100.0f) - 0.5f;
    // With nx 0.2, no bias, both amounts 0.5 and a velocity of 2, this is 0.1 - 0.2 = -0.1
    // degrees. The minus matches the base, which applies its x angle negated.
    const float aboutX = nx * baseSwayAmount - (nx + trackingBias) * trackingSwayAmount * followVelocity.x;
    const float aboutY = ny * baseSwayAmount + (ny + trackingBias) * trackingSwayAmount * followVelocity.y;
    transform().rotate(glm::vec3(aboutX, aboutY, 0.0f));
}

void HandHeldCam::setTarget(engine::GameObject* newTarget) {
    // Both targets are written directly, since TargetFieldOfView::SetTarget would measure the size
    // anew.
    target = newTarget;
    // The zoom keeps the size it measured when the scene started.
    if (auto* fov = getComponent<TargetFieldOfView>()) fov->target = newTarget;
}

} // namespace vantorel
