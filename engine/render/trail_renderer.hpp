#pragma once

#include <memory>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/render/mesh.hpp"
#include "engine/render/render_component.hpp"

namespace engine {

// A ribbon left behind by its object: a point is added each time the object has moved
// minVertexDistance, and points fade out after `time` seconds of scaled time. Switched off, it
// neither grows nor draws; switched on again, it starts a new ribbon rather than joining the
// old one to where the object now is.
class TrailRenderer : public RenderComponent {
public:
    TrailRenderer();

    float time = 5.0f;
    float startWidth = 1.0f;
    float endWidth = 0.0f;
    glm::vec4 startColor{1.0f};
    glm::vec4 endColor{1.0f, 1.0f, 1.0f, 0.0f};
    float minVertexDistance = 0.1f;
    bool emitting = true;

    void clear();
    int positionCount() const { return static_cast<int>(points_.size()); }
    glm::vec3 getPosition(int index) const;

    void onEnable() override;
    void lateUpdate() override;
    Bounds worldBounds() const override;
    bool alwaysVisible() const override { return points_.empty(); }
    void collect(const RenderView& view, std::vector<DrawItem>& out) override;

    // Adds the object's current position if it moved far enough (lateUpdate calls it).
    void sample(float now);

private:
    struct Point {
        glm::vec3 position;
        float born;
        bool startsStrip; // no segment joins it to the point before
    };
    std::vector<Point> points_;
    std::shared_ptr<Mesh> mesh_;
    bool breakNext_ = true;
};

} // namespace engine
