#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "scenes/frame_grid.hpp"
#include "scenes/track_data.hpp"

namespace vantorel {

// One sample of the road: centre on the surface, unit directions, the distance from the start.
struct TrackFrame {
    float s = 0.0f;
    glm::vec3 centre{0.0f};
    glm::vec3 forward{0.0f, 0.0f, 1.0f};
    glm::vec3 right{1.0f, 0.0f, 0.0f}; // across the surface, banking included
    glm::vec3 up{0.0f, 1.0f, 0.0f};
};

// The closed centreline as a Catmull-Rom spline through the control points (x, z, height, bank),
// resampled every `step` metres of arc length. Also serves open curves (shortcut roads).
class TrackGeometry {
public:
    static TrackGeometry closedLoop(const std::vector<TrackData::ControlPoint>& points, float step = 3.0f);
    // Through the points in order, ends included.
    static TrackGeometry openCurve(const std::vector<glm::vec3>& points, float step = 3.0f);

    float length() const { return length_; }
    bool closed() const { return closed_; }
    const std::vector<TrackFrame>& frames() const { return frames_; }
    // At a distance along the road (wrapped on a loop, clamped on a curve).
    TrackFrame at(float s) const;
    TrackFrame atFraction(float fraction) const { return at(fraction * length_); }
    // Point on the surface at a distance along and an offset across.
    glm::vec3 point(float s, float offset) const;
    // Signed curvature radius estimate at s (metres; large on straights).
    float radiusAt(float s, float span = 12.0f) const;
    // Nearest sample to a point on the ground plane: its distance along and across.
    void project(const glm::vec3& p, float& s, float& across) const;

private:
    std::vector<TrackFrame> frames_;
    FrameGrid grid_; // for project
    float length_ = 0.0f;
    bool closed_ = true;
};

} // namespace vantorel
