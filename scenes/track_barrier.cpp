#include "scenes/track_barrier.hpp"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat3x3.hpp>

#include "engine/physics/box_collider.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "scenes/mesh_builder.hpp"
#include "scenes/track_builder.hpp"

namespace vantorel {
namespace {

using engine::GameObject;

constexpr int kPostsPerPiece = 10;
constexpr float kStraightTolerance = 0.02f; // a box's face stays this close to every foot it spans
constexpr float kLongestBox = 45.0f;

GameObject* child(GameObject* parent, const std::string& name) {
    GameObject* go = GameObject::create(name);
    go->setLayer(TrackBuilder::kSceneryLayer);
    go->transform().setParent(&parent->transform(), false);
    return go;
}

float distanceToSegment(const glm::vec3& q, const glm::vec3& a, const glm::vec3& b) {
    const glm::vec3 d = b - a;
    const float len2 = glm::dot(d, d);
    const float t = len2 > 0.0f ? std::clamp(glm::dot(q - a, d) / len2, 0.0f, 1.0f) : 0.0f;
    return glm::length(q - (a + d * t));
}

bool straight(const std::vector<BarrierPost>& posts, std::size_t i, std::size_t j) {
    if (glm::length(posts[j].foot - posts[i].foot) > kLongestBox) return false;
    for (std::size_t k = i + 1; k < j; ++k)
        if (distanceToSegment(posts[k].foot, posts[i].foot, posts[j].foot) > kStraightTolerance) return false;
    return true;
}

// A box whose road-facing side runs from a to b, upright, reaching away from the road. Its
// contacts push along its face's normal alone: a car pressed slightly into the face at speed
// otherwise meets the next box's end or edge at a joint, which stops it dead and tips it up over
// the rail.
void addBox(GameObject* parent, const glm::vec3& a, const glm::vec3& b, const glm::vec3& awayHint) {
    glm::vec3 forward = b - a;
    const float length = glm::length(forward);
    if (length < 1e-3f) return;
    forward /= length;
    glm::vec3 away = awayHint - forward * glm::dot(awayHint, forward);
    away.y = 0.0f;
    if (glm::dot(away, away) < 1e-6f) return;
    away = glm::normalize(away);
    glm::vec3 up = glm::cross(forward, away);
    if (up.y < 0.0f) {
        up = -up;
        forward = -forward;
    }
    const float tall = TrackBarrier::kColliderHeight + TrackBarrier::kBelow;
    GameObject* go = child(parent, "BarrierBox");
    go->transform().setPositionAndRotation((a + b) * 0.5f + away * (TrackBarrier::kDepth * 0.5f) +
                                               up * (tall * 0.5f - TrackBarrier::kBelow),
                                           glm::quat_cast(glm::mat3(away, up, forward)));
    auto* box = go->addComponent<engine::BoxCollider>();
    box->setSize({TrackBarrier::kDepth, tall, length});
    box->setFriction(TrackBarrier::kFriction);
    box->setFace(-away, a);
}

// The rail between consecutive posts; `first` is the first post's number along the whole rail,
// which sets its stripes.
MeshBuilder railMesh(const std::vector<BarrierPost>& posts, std::size_t first, const glm::vec4& colour) {
    const glm::vec3 up(0.0f, TrackBarrier::kHeight, 0.0f);
    MeshBuilder mb;
    for (std::size_t i = 0; i + 1 < posts.size(); ++i) {
        const std::size_t k = first + i;
        const BarrierPost& a = posts[i];
        const BarrierPost& b = posts[i + 1];
        const glm::vec3 a0 = a.foot, a1 = a.foot + a.away * TrackBarrier::kThickness;
        const glm::vec3 b0 = b.foot, b1 = b.foot + b.away * TrackBarrier::kThickness;
        const glm::vec3 mid = (a0 + a1 + b0 + b1) * 0.25f + up * 0.5f;
        const glm::vec4 c = (k / 3) % 2 ? colour : glm::vec4(glm::vec3(colour) * 0.75f, 1.0f);
        mb.quad(a0, b0, b0 + up, a0 + up, c, mid);
        mb.quad(a1, b1, b1 + up, a1 + up, c, mid);
        mb.quad(a0 + up, b0 + up, b1 + up, a1 + up, c, mid);
    }
    return mb;
}

} // namespace

void TrackBarrier::build(GameObject* parent, const std::vector<BarrierPost>& posts, const glm::vec4& colour,
                         const std::shared_ptr<engine::Material>& material) {
    if (posts.size() < 2) return;
    // The rail as drawn, in pieces, each made on its first draw from its own posts.
    for (std::size_t p0 = 0; p0 + 1 < posts.size(); p0 += kPostsPerPiece) {
        const std::size_t end = std::min(posts.size() - 1, p0 + kPostsPerPiece);
        std::vector<BarrierPost> piecePosts(posts.begin() + static_cast<std::ptrdiff_t>(p0),
                                            posts.begin() + static_cast<std::ptrdiff_t>(end + 1));
        GameObject* piece = child(parent, "Barrier");
        piece->addComponent<engine::MeshRenderer>(
            "Barrier", [piecePosts = std::move(piecePosts), first = p0, colour](engine::Mesh& mesh) { railMesh(piecePosts, first, colour).fill(mesh); },
            material);
    }
    // The colliders: the longest straight stretches of feet, so the face the car meets is the
    // drawn one and the joints between boxes lie on it.
    for (std::size_t i = 0; i + 1 < posts.size();) {
        std::size_t j = i + 1;
        while (j + 1 < posts.size() && straight(posts, i, j + 1)) ++j;
        addBox(parent, posts[i].foot, posts[j].foot, posts[i].away + posts[j].away);
        i = j;
    }
}

} // namespace vantorel
