#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace engine {

class GameObject;

enum class Space { Self, World };

// Pose of a game object in its parent's space; world values are derived on request.
// World space is left-handed: x right, y up, z forward.
class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(&owner), stamp_(nextStamp()) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *owner_; }

    Transform* parent() const { return parent_; }
    // Keeps the world pose when worldPositionStays, else the local pose.
    void setParent(Transform* parent, bool worldPositionStays = true);
    std::size_t childCount() const { return children_.size(); }
    Transform* getChild(std::size_t index) const { return index < children_.size() ? children_[index] : nullptr; }
    const std::vector<Transform*>& children() const { return children_; }
    // A child by name, or a path of names joined by '/'.
    Transform* find(std::string_view path) const;
    Transform& root();
    bool isChildOf(const Transform& other) const;
    // A number no transform has had before, renewed whenever this one's local pose or parent is
    // set: equal numbers up a chain mean the world pose is as it was.
    std::uint64_t changeStamp() const { return stamp_; }
    // Counts this transform's changes in watchedChanges() from now on: whoever watches many
    // transforms sees at a glance that none of them changed.
    void watchChanges() { watched_ = true; }
    static std::uint64_t watchedChanges() { return watchedChanges_; }

    glm::vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(const glm::vec3& p) {
        localPosition_ = p;
        touched();
    }
    glm::quat localRotation() const { return localRotation_; }
    void setLocalRotation(const glm::quat& r) {
        localRotation_ = glm::normalize(r);
        touched();
    }
    // Stores r bit for bit, not normalised again: for a rotation this or another transform holds.
    void setLocalRotationAsIs(const glm::quat& r) {
        localRotation_ = r;
        touched();
    }
    glm::vec3 localScale() const { return localScale_; }
    void setLocalScale(const glm::vec3& s) {
        localScale_ = s;
        touched();
    }
    glm::vec3 localEulerAngles() const;
    void setLocalEulerAngles(const glm::vec3& degrees);

    // The world reads are inline: most are of roots, where these two are a copy.
    glm::vec3 position() const { return parent_ ? parent_->transformPoint(localPosition_) : localPosition_; }
    void setPosition(const glm::vec3& p);
    glm::quat rotation() const { return parent_ ? chainRotation() : localRotation_; }
    void setRotation(const glm::quat& r);
    void setPositionAndRotation(const glm::vec3& p, const glm::quat& r);
    glm::vec3 eulerAngles() const;
    void setEulerAngles(const glm::vec3& degrees);
    glm::vec3 lossyScale() const;

    glm::vec3 forward() const { return rotation() * glm::vec3(0.0f, 0.0f, 1.0f); }
    glm::vec3 right() const { return rotation() * glm::vec3(1.0f, 0.0f, 0.0f); }
    glm::vec3 up() const { return rotation() * glm::vec3(0.0f, 1.0f, 0.0f); }

    glm::mat4 localMatrix() const;
    glm::mat4 localToWorldMatrix() const;
    glm::mat4 worldToLocalMatrix() const;

    glm::vec3 transformPoint(const glm::vec3& p) const;
    glm::vec3 inverseTransformPoint(const glm::vec3& p) const;
    // Rotation only.
    glm::vec3 transformDirection(const glm::vec3& d) const { return rotation() * d; }
    glm::vec3 inverseTransformDirection(const glm::vec3& d) const { return glm::inverse(rotation()) * d; }
    // Rotation and scale.
    glm::vec3 transformVector(const glm::vec3& v) const;
    glm::vec3 inverseTransformVector(const glm::vec3& v) const;

    void translate(const glm::vec3& offset, Space space = Space::Self);
    void rotate(const glm::vec3& eulerDegrees, Space space = Space::Self);
    void rotate(const glm::vec3& axis, float degrees, Space space = Space::Self);
    void rotateAround(const glm::vec3& point, const glm::vec3& axis, float degrees);
    // worldUp settles the roll about the view direction; a target at the transform's own position
    // changes nothing.
    void lookAt(const glm::vec3& target, const glm::vec3& worldUp = {0.0f, 1.0f, 0.0f});

private:
    friend class GameObject;
    friend class World;
    void detachChild(Transform* child);
    // normalize(parent's rotation * local rotation), on lanes.
    glm::quat chainRotation() const;
    static std::uint64_t nextStamp() { return ++lastStamp_; }
    void touched() {
        stamp_ = nextStamp();
        if (watched_) ++watchedChanges_;
    }
    inline static std::uint64_t lastStamp_ = 0;
    inline static std::uint64_t watchedChanges_ = 0;

    GameObject* owner_;
    Transform* parent_ = nullptr;
    // Beside parent_: a walk up a chain comparing stamps reads one cache line a level.
    std::uint64_t stamp_;
    std::vector<Transform*> children_;
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
    bool watched_ = false;
};

} // namespace engine
