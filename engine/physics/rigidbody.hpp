#pragma once

#include <memory>
#include <span>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/game_object.hpp"
#include "engine/physics/force_mode.hpp"
#include "engine/physics/pose_key.hpp"
#include "engine/physics/ray_scenery_cache.hpp"

class btRigidBody;
class btCompoundShape;
class btCollisionShape;

namespace engine {

class Collider;
struct PhysicsHandle;

// A dynamic (or kinematic) body made of the colliders on its object and below it. After each
// step the body drives its object's transform; a transform moved by code teleports the body.
// Forces are collected and carried out in the next step.
class Rigidbody : public Component {
public:
    Rigidbody();
    ~Rigidbody() override;

    float mass() const { return mass_; }
    void setMass(float mass);
    float drag() const { return drag_; }
    void setDrag(float drag) { drag_ = drag; }
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float drag) { angularDrag_ = drag; }
    bool useGravity() const { return useGravity_; }
    void setUseGravity(bool use);
    bool isKinematic() const { return kinematic_; }
    void setIsKinematic(bool kinematic);
    std::uint32_t constraints() const { return constraints_; }
    void setConstraints(std::uint32_t constraints);

    // In the object's local space. Until set, the volume-weighted centre of the colliders.
    glm::vec3 centerOfMass() const;
    void setCenterOfMass(const glm::vec3& local);
    void resetCenterOfMass();
    glm::vec3 worldCenterOfMass() const;

    // World space, metres per second and radians per second; set at once.
    glm::vec3 velocity() const;
    void setVelocity(const glm::vec3& v);
    glm::vec3 angularVelocity() const;
    void setAngularVelocity(const glm::vec3& w);
    void setVelocities(const glm::vec3& v, const glm::vec3& w);
    // Asleep, as a body that lay still a while: not worked on until something awake touches it or
    // code moves or pushes it. A body not yet in the world is put in it asleep.
    void sleep();
    bool isSleeping() const;
    glm::vec3 getPointVelocity(const glm::vec3& worldPoint) const;

    glm::vec3 position() const;
    glm::quat rotation() const;
    // Carried out inside the next step: a kinematic body sweeps there (and pushes what it meets),
    // a dynamic one is placed there.
    void movePosition(const glm::vec3& position);
    void moveRotation(const glm::quat& rotation);

    void addForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    void addRelativeForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    void addTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);
    void addRelativeTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);
    void addForceAtPosition(const glm::vec3& force, const glm::vec3& worldPoint, ForceMode mode = ForceMode::Force);
    // The same force at each point in turn, as that many addForceAtPosition calls give it, the
    // centre of mass found once.
    void addForceAtPositions(const glm::vec3& force, std::span<const glm::vec3> worldPoints);
    // Pushes away from center (lowered by upwardsModifier for the direction, which lifts), at
    // the body's nearest point, scaled by 1 - distance / radius; nothing beyond the radius.
    // A radius of 0 gives the full force at any distance.
    void addExplosionForce(float force, const glm::vec3& center, float radius, float upwardsModifier = 0.0f,
                           ForceMode mode = ForceMode::Force);

    const std::vector<Collider*>& colliders() const { return colliders_; }

    void onEnable() override;
    void onDisable() override;

private:
    friend class PhysicsWorld;
    void markDirty();
    void activate() const;

    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool kinematic_ = false;
    std::uint32_t constraints_ = RigidbodyConstraints::None;
    bool comExplicit_ = false;
    glm::vec3 com_{0.0f};

    // Held while no world body exists (and copied across rebuilds).
    glm::vec3 velocity_{0.0f};
    glm::vec3 angularVelocity_{0.0f};
    bool startAsleep_ = false;

    // Collected until the next step.
    glm::vec3 force_{0.0f}, impulse_{0.0f}, torque_{0.0f}, angularImpulse_{0.0f};
    bool hasMovePosition_ = false, hasMoveRotation_ = false;
    glm::vec3 movePosition_{0.0f};
    glm::quat moveRotation_{1.0f, 0.0f, 0.0f, 0.0f};

    // World bookkeeping.
    bool registered_ = false;
    bool dirty_ = true;
    std::uint64_t serial_ = 0;
    std::vector<Collider*> colliders_; // compound children, in order
    std::unique_ptr<btCompoundShape> compound_;
    std::unique_ptr<btCollisionShape> empty_;
    std::unique_ptr<btRigidBody> body_;
    std::unique_ptr<PhysicsHandle> handle_;
    PoseKey poseKey_;
    RaySceneryCache wheelScenery_; // around its wheels' rays, from step to step
    glm::vec3 localInertia_{1.0f};
    // Before the last step's solve: contacts report the velocity they met.
    glm::vec3 preVelocity_{0.0f}, preAngularVelocity_{0.0f}, preCom_{0.0f};
};

} // namespace engine
