#pragma once

#include "engine/physics/collider.hpp"

namespace engine {

class BoxCollider : public Collider {
public:
    // Full size along the object's local axes.
    glm::vec3 size() const { return size_; }
    void setSize(const glm::vec3& size);

protected:
    std::unique_ptr<btCollisionShape> makeShape(const glm::vec3& scale) const override;

private:
    glm::vec3 size_{1.0f};
};

} // namespace engine
