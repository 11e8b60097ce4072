#pragma once

#include <glm/vec3.hpp>

namespace vantorel {

// One point of a driving line with its own reach radius.
struct Waypoint {
    bool useDefault = true; // the path's defaultRadius applies instead of radius
    float radius = 1.0f;
    glm::vec3 waypointPos{0.0f};

    bool isReachWaypoint(const glm::vec3& currentPos) const { return isReachWaypoint(currentPos, radius); }
    bool isReachWaypoint(const glm::vec3& currentPos, float r) const;
};

} // namespace vantorel
