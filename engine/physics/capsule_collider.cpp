/*
 * Turns a radius, an end-to-end height and an axis into a Bullet capsule; each setter marks the
 * collider dirty so the shape is rebuilt.
 */
#include "engine/physics/capsule_collider.hpp"

#include <algorithm>

#include "engine/physics/bullet_parts.hpp"

namespace engine {

void CapsuleCollider::setRadius(float radius) {
    radius_ = radius;
    markDirty();
}

void CapsuleCollider::setHeight(float height) {
    height_ = height;
    markDirty();
}

void CapsuleCollider::setDirection(int axis) {
    direction_ = std::clamp(axis, 0, 2);
    markDirty();
}

std::unique_ptr<btCollisionShape> CapsuleCollider::makeShape(const glm::vec3& scale) const {
    const int a = direction_;
    const float along = scale[a];
    const float across = std::max(scale[(a + 1) % 3], scale[(a + 2) % 3]);
    const float r = std::max(0.001f, radius_ * across);
    // Bullet wants the height between the cap centres: radius 0.5 and height 2 at scale 1 give 1,
    // and a height below the diameter gives a sphere.
    const float cylinder = std::max(0.0f, height_ * along - 2.0f * r);
    if (a == 0) return std::make_unique<btCapsuleShapeX>(r, cylinder);
    if (a == 2) return std::make_unique<btCapsuleShapeZ>(r, cylinder);
    return std::make_unique<btCapsuleShape>(r, cylinder);
}

} // namespace engine
