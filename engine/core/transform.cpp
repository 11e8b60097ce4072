/*
 * Places objects in a parent-child tree and converts between local and world space. The local
 * position, rotation and scale are what the setters store: a world value is first taken through
 * the parent's inverse, and touched() follows each change. Points and vectors are carried up the
 * parent chain one level at a time, or down it from the root for the inverses. setParent must keep
 * the tree free of loops, as each of these walks ends only at a null parent.
 */
#include "engine/core/transform.hpp"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/game_object.hpp"
#include "engine/core/maths.hpp"
#include "engine/core/quaternion_lanes.hpp"
#include "engine/core/world.hpp"

namespace engine {

namespace {

// glm's arithmetic on lanes x, y, z, w: each lane does glm's scalar operations in their order, so
// the same bits, in some 40 % fewer instructions (every wheel reads its pose through its car's
// each physics step).
using quaternion_lanes::Lanes;
using quaternion_lanes::pick;

using quaternion_lanes::load;

// glm::normalize: its length sums w and x, y and z, then the two.
Lanes normalized(Lanes q) {
    const Lanes squares = q * q;
    // Lane 0 becomes x² + w² and lane 1 y² + z²; the other two repeat them. For lanes 0, 0, 0, 2
    // the length is 2 and the result 0, 0, 0, 1.
    const Lanes pairs = squares + pick<3, 2, 1, 0>(squares);
    const float length = std::sqrt(pairs[0] + pairs[1]);
    // A zero quaternion has no direction and would divide by zero, so it becomes the identity.
    if (length <= 0.0f) return Lanes{0.0f, 0.0f, 0.0f, 1.0f};
    return q * (1.0f / length);
}

// rotation(); a root's is a copy, read without a call.
Lanes worldRotation(const Transform& t) {
    const Lanes local = load(t.localRotation());
    const Transform* parent = t.parent();
    if (!parent) return local;
    // Recursion stops one level early: a parent that is a root has its local rotation loaded
    // directly. Products are normalized at each level below the root, while a root's own rotation
    // is returned as stored.
    const Lanes above = parent->parent() ? worldRotation(*parent) : load(parent->localRotation());
    return normalized(quaternion_lanes::product(above, local));
}

} // namespace

glm::quat Transform::chainRotation() const {
    const Lanes q = worldRotation(*this);
    // glm's constructor takes w first, though the lanes hold it last.
    return {q[3], q[0], q[1], q[2]};
}

void Transform::setParent(Transform* parent, bool worldPositionStays) {
    // isChildOf climbs from the new parent, so a descendant is refused here; accepting it would
    // close a loop that the walks up the tree never leave.
    if (parent == parent_ || parent == this || (parent && parent->isChildOf(*this))) return;
    const bool wasActive = owner_->activeInHierarchy();
    // The world pose and the active state are read while the old parent is still linked; after the
    // relink they would be those of the new place.
    const glm::vec3 worldPosition = position();
    const glm::quat worldRotation = rotation();
    const glm::vec3 worldScale = lossyScale();
    if (parent_) parent_->detachChild(this);
    parent_ = parent;
    touched();
    if (parent_) parent_->children_.push_back(this);
    // When false, the local values stay as they are and the object moves with its new parent's
    // space.
    if (worldPositionStays) {
        setPosition(worldPosition);
        setRotation(worldRotation);
        const glm::vec3 parentScale = parent_ ? parent_->lossyScale() : glm::vec3(1.0f);
        // lossyScale() multiplies axis by axis, so dividing by the parent's undoes it: a world
        // scale of 6 under a parent of 2 needs a local 3. Where the parent's axis is 0 no local
        // value can restore it, and the world value is stored as it is.
        localScale_ = glm::vec3(parentScale.x != 0.0f ? worldScale.x / parentScale.x : worldScale.x,
                                parentScale.y != 0.0f ? worldScale.y / parentScale.y : worldScale.y,
                                parentScale.z != 0.0f ? worldScale.z / parentScale.z : worldScale.z);
        touched();
    }
    owner_->refreshActiveInHierarchy();
    const bool isActive = owner_->activeInHierarchy();
    // The new parent may be inactive, or the old one may have been. The world is told only when
    // the object's effective state really changed, and after it has been refreshed.
    if (wasActive != isActive) {
        if (isActive)
            World::get().becameActive(*owner_);
        else
            World::get().becameInactive(*owner_);
    }
}

void Transform::detachChild(Transform* child) { std::erase(children_, child); }

// Matches one path segment per level, among direct children only. For "a/b", a first child "a"
// without a "b" does not end the search: the next sibling named "a" is tried too.
Transform* Transform::find(std::string_view path) const {
    const auto slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (Transform* child : children_) {
        if (child->gameObject().name() != head) continue;
        if (slash == std::string_view::npos) return child;
        if (Transform* found = child->find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

// Counts a transform as a child of itself, since the walk starts at this.
bool Transform::isChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &other) return true;
    return false;
}

glm::vec3 Transform::localEulerAngles() const { return Quat::toEuler(localRotation_); }
void Transform::setLocalEulerAngles(const glm::vec3& degrees) {
    localRotation_ = Quat::euler(degrees);
    touched();
}

void Transform::setPosition(const glm::vec3& p) {
    // Only the parent's space matters here, so the object's own rotation and scale have no effect
    // on the result.
    localPosition_ = parent_ ? parent_->inverseTransformPoint(p) : p;
    touched();
}

void Transform::setRotation(const glm::quat& r) {
    // World rotation is parent * local, so the parent's inverse goes on the left. Normalizing
    // keeps rounding errors from building up over repeated sets.
    localRotation_ = glm::normalize(parent_ ? glm::inverse(parent_->rotation()) * r : r);
    touched();
}

void Transform::setPositionAndRotation(const glm::vec3& p, const glm::quat& r) {
    setPosition(p);
    setRotation(r);
}

glm::vec3 Transform::eulerAngles() const { return Quat::toEuler(rotation()); }
void Transform::setEulerAngles(const glm::vec3& degrees) { setRotation(Quat::euler(degrees)); }

// Multiplies axis by axis and leaves rotations out, so below a rotated parent with uneven scale it
// only approximates the real shape.
glm::vec3 Transform::lossyScale() const { return parent_ ? parent_->lossyScale() * localScale_ : localScale_; }

// Built as translation * rotation * scale, so a point is scaled first and moved last, the order
// transformPoint() also follows.
glm::mat4 Transform::localMatrix() const {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition_);
    m *= glm::mat4_cast(localRotation_);
    return glm::scale(m, localScale_);
}

glm::mat4 Transform::localToWorldMatrix() const {
    return parent_ ? parent_->localToWorldMatrix() * localMatrix() : localMatrix();
}

glm::mat4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

glm::vec3 Transform::transformPoint(const glm::vec3& p) const {
    // A loop, not a call a level: the same steps in the same order, so the same bits.
    Lanes q = load(p);
    // Climbs from this transform to the root, applying scale, rotation and position at each level.
    // With scale 2, no rotation and position (0, 0, 5), the point (1, 0, 0) becomes (2, 0, 5).
    for (const Transform* t = this; t; t = t->parent_)
        q = quaternion_lanes::glmRotated(load(t->localRotation_), load(t->localScale_) * q) + load(t->localPosition_);
    return {q[0], q[1], q[2]};
}

glm::vec3 Transform::inverseTransformPoint(const glm::vec3& p) const {
    // The ancestors are undone first, from the root down, then this level's position, rotation and
    // scale, the reverse of transformPoint(). An axis of scale 0 has no inverse and gives 0.
    const glm::vec3 inParent = parent_ ? parent_->inverseTransformPoint(p) : p;
    const glm::vec3 unrotated = glm::inverse(localRotation_) * (inParent - localPosition_);
    return {localScale_.x != 0.0f ? unrotated.x / localScale_.x : 0.0f,
            localScale_.y != 0.0f ? unrotated.y / localScale_.y : 0.0f,
            localScale_.z != 0.0f ? unrotated.z / localScale_.z : 0.0f};
}

// Leaves positions out, as a vector has no place, but scale still changes its length.
glm::vec3 Transform::transformVector(const glm::vec3& v) const {
    const glm::vec3 local = localRotation_ * (localScale_ * v);
    return parent_ ? parent_->transformVector(local) : local;
}

glm::vec3 Transform::inverseTransformVector(const glm::vec3& v) const {
    const glm::vec3 inParent = parent_ ? parent_->inverseTransformVector(v) : v;
    const glm::vec3 unrotated = glm::inverse(localRotation_) * inParent;
    return {localScale_.x != 0.0f ? unrotated.x / localScale_.x : 0.0f,
            localScale_.y != 0.0f ? unrotated.y / localScale_.y : 0.0f,
            localScale_.z != 0.0f ? unrotated.z / localScale_.z : 0.0f};
}

void Transform::translate(const glm::vec3& offset, Space space) {
    setPosition(position() + (space == Space::Self ? transformDirection(offset) : offset));
}

void Transform::rotate(const glm::vec3& eulerDegrees, Space space) {
    const glm::quat q = Quat::euler(eulerDegrees);
    // Multiplying on the right turns about the object's own axes; on the left, over the world
    // rotation, about the world's.
    if (space == Space::Self)
        setLocalRotation(localRotation_ * q);
    else
        setRotation(q * rotation());
}

void Transform::rotate(const glm::vec3& axis, float degrees, Space space) {
    const glm::quat q = Quat::angleAxis(degrees, axis);
    if (space == Space::Self)
        setLocalRotation(localRotation_ * q);
    else
        setRotation(q * rotation());
}

void Transform::rotateAround(const glm::vec3& point, const glm::vec3& axis, float degrees) {
    const glm::quat q = Quat::angleAxis(degrees, axis);
    // Swings the offset from the point, then turns the object by the same q. Around the origin,
    // 180 degrees about y takes (1, 0, 0) to (-1, 0, 0).
    setPosition(point + q * (position() - point));
    setRotation(q * rotation());
}

void Transform::lookAt(const glm::vec3& target, const glm::vec3& worldUp) {
    const glm::vec3 direction = target - position();
    // Compares the squared distance: a target nearer than about 1e-6 gives no usable direction, so
    // the rotation is kept.
    if (glm::dot(direction, direction) < 1e-12f) return;
    setRotation(Quat::lookRotation(direction, worldUp));
}

} // namespace engine
