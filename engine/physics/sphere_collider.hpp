/*
 * A collider described by one radius, which makeShape turns into a Bullet shape for a given scale.
 */
#pragma once

#include "engine/physics/collider.hpp"

namespace engine {

class SphereCollider : public Collider {
public:
    float radius() const { return radius_; }
    void setRadius(float radius);

protected:
    std::unique_ptr<btCollisionShape> makeShape(const glm::vec3& scale) const override;

private:
    float radius_ = 0.5f;
};

} // namespace engine
