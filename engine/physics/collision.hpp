#pragma once

#include <vector>

#include <glm/vec3.hpp>

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

// One point of a contact, seen from the object that receives it: the normal points from the
// other collider towards this one.
struct ContactPoint {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float separation = 0.0f;
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

// A contact as delivered to one side. collider, rigidbody and gameObject are the other side's:
// gameObject is the object of the other body, or of the other collider when it has no body.
// relativeVelocity is the other side's velocity minus this side's at the first contact point.
struct Collision {
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;
    GameObject* gameObject = nullptr;
    Transform* transform = nullptr;
    glm::vec3 relativeVelocity{0.0f};
    std::vector<ContactPoint> contacts;
};

} // namespace engine
