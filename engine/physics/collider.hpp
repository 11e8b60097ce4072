#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/game_object.hpp"
#include "engine/physics/pose_key.hpp"
#include "engine/render/bounds.hpp"

class btCollisionShape;
class btCollisionObject;

namespace engine {

class Rigidbody;
struct PhysicsHandle;

// Base of the shapes. A collider belongs to the nearest Rigidbody on its object or above it
// (moving with it as one compound); without one it is static scenery. Triggers never push and
// report trigger callbacks instead of collisions. Shape settings may change at any time; the
// world rebuilds what changed before its next step or query.
class Collider : public Component {
public:
    Collider();
    ~Collider() override;

    bool isTrigger() const { return trigger_; }
    void setIsTrigger(bool trigger);
    // In the collider object's local space.
    glm::vec3 center() const { return center_; }
    void setCenter(const glm::vec3& center);
    // Surface friction of a collider with an object of its own (static scenery, triggers); a
    // body's colliders slide with the body's. Bullet multiplies the two sides' values.
    float friction() const { return friction_; }
    void setFriction(float friction);
    // A wall's face, for a static collider: its contacts push only along the face's outward
    // normal (world space), by the depth below the face's plane through `point`. A row of boxes
    // then meets a body as one smooth face; the normal found at a box's end or edge would stop a
    // body sliding along the row, or throw it up. Contacts deeper than kFaceReach keep their own.
    static constexpr float kFaceReach = 1.5f;
    void setFace(const glm::vec3& outwardNormal, const glm::vec3& point);
    bool hasFace() const { return hasFace_; }
    glm::vec3 faceNormal() const { return faceNormal_; }
    float faceOffset() const { return faceOffset_; } // normal . point on the face

    Rigidbody* attachedRigidbody() const;
    // World-space box around the collider.
    Bounds bounds() const;
    // Creation order; contact order and query results follow it.
    std::uint64_t serial() const { return serial_; }

    void onEnable() override;
    void onDisable() override;

protected:
    // The shape in the collider's own frame (centre excluded), sized by the object's world scale.
    virtual std::unique_ptr<btCollisionShape> makeShape(const glm::vec3& scale) const = 0;
    void markDirty();

private:
    friend class PhysicsWorld;
    std::uint64_t serial_;
    bool trigger_ = false;
    glm::vec3 center_{0.0f};
    float friction_ = 0.5f; // Bullet's default
    bool hasFace_ = false;
    glm::vec3 faceNormal_{0.0f, 1.0f, 0.0f};
    float faceOffset_ = 0.0f;

    // World bookkeeping.
    bool registered_ = false;
    bool dirty_ = true;
    int cachedLayer_ = -1;
    Rigidbody* body_ = nullptr;          // set while part of a body's compound or following one
    int childIndex_ = -1;                // index in the body's compound
    std::unique_ptr<btCollisionShape> shape_;
    std::unique_ptr<btCollisionObject> object_; // own object: static or trigger colliders
    std::unique_ptr<PhysicsHandle> handle_;
    PoseKey poseKey_;                    // the chain when last placed
};

} // namespace engine
