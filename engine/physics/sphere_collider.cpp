/*
 * Makes a Bullet sphere sized by the largest scale axis.
 */
#include "engine/physics/sphere_collider.hpp"

#include <algorithm>

#include "engine/physics/bullet_parts.hpp"

namespace engine {

void SphereCollider::setRadius(float radius) {
    radius_ = radius;
    markDirty();
}

std::unique_ptr<btCollisionShape> SphereCollider::makeShape(const glm::vec3& scale) const {
    // Radius 0.5 at scale (1, 3, 2) gives 1.5; the floor keeps the size positive.
    const float s = std::max({scale.x, scale.y, scale.z});
    return std::make_unique<btSphereShape>(std::max(0.001f, radius_ * s));
}

} // namespace engine
