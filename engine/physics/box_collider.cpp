#include "engine/physics/box_collider.hpp"

#include "engine/physics/bullet_parts.hpp"

namespace engine {

void BoxCollider::setSize(const glm::vec3& size) {
    size_ = size;
    markDirty();
}

std::unique_ptr<btCollisionShape> BoxCollider::makeShape(const glm::vec3& scale) const {
    const glm::vec3 half = glm::max(glm::abs(size_ * scale) * 0.5f, glm::vec3(0.005f));
    auto box = std::make_unique<btBoxShape>(toBt(half));
    // Bullet keeps the margin inside the box; a thin box must not be swallowed by it.
    box->setMargin(std::min(0.04f, std::min({half.x, half.y, half.z}) * 0.5f));
    return box;
}

} // namespace engine
