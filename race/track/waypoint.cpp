/*
 * Tests a position against a reach sphere by squared distances, which spares the root; a point
 * exactly at the radius counts as reached.
 */
#include "race/track/waypoint.hpp"

namespace vantorel {

bool Waypoint::isReachWaypoint(const glm::vec3& currentPos, float r) const {
    const glm::vec3 d = currentPos - waypointPos;
    return d.x * d.x + d.y * d.y + d.z * d.z <= r * r;
}

} // namespace vantorel
