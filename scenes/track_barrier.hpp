#pragma once

#include <memory>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/game_object.hpp"

namespace engine {
class Material;
}

namespace vantorel {

// One point of a barrier's road-facing foot, with the level direction away from the road.
struct BarrierPost {
    glm::vec3 foot{0.0f};
    glm::vec3 away{1.0f, 0.0f, 0.0f};
};

// A trackside barrier that deflects: a car meeting it at a shallow angle slides along and keeps
// most of its speed, and no hit puts a car over or on top of it. Its colliders are boxes on the
// scenery layer, one per straight stretch: a triangle mesh's inner edges throw a sliding car up,
// and a box is cheaper to test. A smooth, slippery, upright face turns a car without braking it;
// its height stands above a car's cabin and its boxes run deep behind the rail, so a car hitting
// it fast does not pass through in one physics step.
class TrackBarrier {
public:
    static constexpr float kHeight = 1.6f;    // above the foot
    static constexpr float kThickness = 0.6f; // of the rail as drawn
    static constexpr float kDepth = 3.0f;     // of its colliders, away from the road
    static constexpr float kBelow = 1.0f;     // colliders reach under the road, so nothing slips below
    // Above the rail as drawn: a car hitting steeply at speed sinks its nose deep into a box in one
    // physics step, and a top nearer than the face threw it up over the rail.
    static constexpr float kColliderHeight = 4.0f;
    static constexpr float kFriction = 0.05f;

    // Builds one open run through the posts under parent: the rail drawn in pieces of a few posts
    // (the camera culls them) and its boxes.
    static void build(engine::GameObject* parent, const std::vector<BarrierPost>& posts, const glm::vec4& colour,
                      const std::shared_ptr<engine::Material>& material);
};

} // namespace vantorel
