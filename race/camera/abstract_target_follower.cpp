/*
 * Calls FollowTarget from the physics step, the end of the frame or both, as updateType says.
 */
#include "race/camera/abstract_target_follower.hpp"

#include "engine/core/time.hpp"

namespace vantorel {

void AbstractTargetFollower::SetTarget(engine::GameObject* newTarget) { target = newTarget; }

void AbstractTargetFollower::FindAndTargetPlayer() {
    if (target) return;
    if (engine::GameObject* player = engine::GameObject::findWithTag("Player")) SetTarget(player);
}

void AbstractTargetFollower::fixedUpdate() {
    if (updateType == UpdateType::Auto || updateType == UpdateType::FixedUpdate) FollowTarget(engine::Time::deltaTime());
}

void AbstractTargetFollower::lateUpdate() {
    // LateUpdate mode calls through even without a target, so FollowTarget has to check for one
    // itself.
    if (updateType == UpdateType::LateUpdate || (updateType == UpdateType::Auto && target))
        FollowTarget(engine::Time::deltaTime());
}

} // namespace vantorel
