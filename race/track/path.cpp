/*
 * Measures and queries a loop of waypoints, and offers the edits and drawing of the track tools.
 * Distances come from two sources: the table that start() fills, read by fastGetDistance, and the
 * current positions, read by getDistance. Both go through the same summing order, and both add
 * whole laps from getPathLength, which follows edits. The caches behind these const queries are
 * mutable and unlocked, so even reads need to stay on one thread.
 */
#include "race/track/path.hpp"

#include <cmath>
#include <cstring>
#include <limits>

#include "engine/core/log.hpp"

namespace vantorel {
namespace {
float distance3(const glm::vec3& a, const glm::vec3& b) {
    const glm::vec3 d = a - b;
    return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}
} // namespace

// Entry k holds the length from waypoint k to k + 1, and the last entry the closing segment back
// to waypoint 0. The cached runs are cleared because they were summed from the old table.
void Path::start() {
    const int n = static_cast<int>(waypointList.size());
    distanceList.assign(static_cast<std::size_t>(n), 0.0f);
    runToLast.clear();
    if (n == 0) return;
    for (i = 0; i < n - 1; ++i) distanceList[i] = distance3(waypointList[i].waypointPos, waypointList[i + 1].waypointPos);
    distanceList[n - 1] = distance3(waypointList[0].waypointPos, waypointList[n - 1].waypointPos);
}

int Path::getPreviousWaypoint(int index, int offset) const {
    const int n = static_cast<int>(waypointList.size());
    if (n == 0) return 0;
    // With 10 waypoints, index 2 and offset 3 give 2 + 10 - 3 = 9. Offset 25 gives -13, which the
    // wrap below turns into 7.
    int result = index < offset ? index + n - offset : index - offset;
    // An offset beyond one lap would leave the loop; it wraps as often as it takes.
    if (result < 0) result = ((result % n) + n) % n;
    return result;
}

bool Path::isReachWaypoint(const glm::vec3& position, int waypointIndex) const {
    // An index outside the list counts as not reached, so callers need no check of their own.
    if (!isValidWaypointIndex(waypointIndex)) return false;
    const Waypoint& w = waypointList[waypointIndex];
    return w.isReachWaypoint(position, w.useDefault ? defaultRadius : w.radius);
}

bool Path::isReachWaypoint(const glm::vec3& position, int waypointIndex, float customRadius) const {
    if (!isValidWaypointIndex(waypointIndex)) return false;
    return waypointList[waypointIndex].isReachWaypoint(position, customRadius);
}

bool Path::isReachAnyWaypointExcept(const glm::vec3& position, int nextWaypoint, int currentWaypoint) const {
    for (int k = 0; k < static_cast<int>(waypointList.size()); ++k) {
        if (k == nextWaypoint || k == currentWaypoint) continue;
        if (waypointList[k].isReachWaypoint(position)) return true;
    }
    return false;
}

float Path::segment(int k) const {
    const int n = static_cast<int>(waypointList.size());
    return k == n - 1 ? distance3(waypointList[0].waypointPos, waypointList[n - 1].waypointPos)
                      : distance3(waypointList[k].waypointPos, waypointList[k + 1].waypointPos);
}

float Path::getPathLength() const {
    const std::size_t n = waypointList.size();
    // The size is compared first, so memcmp stays within both lists, and an empty list never
    // reaches it. Comparing bytes also catches changed radii, which costs a needless sum but
    // cannot leave a stale length.
    if (measuredList.size() == n && (n == 0 || std::memcmp(measuredList.data(), waypointList.data(), n * sizeof(Waypoint)) == 0))
        return measuredLength;
    float sum = 0.0f;
    for (int k = 0; k < static_cast<int>(n); ++k) sum += segment(k);
    measuredList = waypointList;
    measuredLength = sum;
    return sum;
}

// Length maps a segment index to its length, from the table or the positions. With 5 waypoints,
// going from 3 to 1 adds segments 0, 3 and 4, while 1 to 3 adds 1 and 2. Equal start and
// destination give only the laps. The order of the additions matters, since float sums depend on
// it and the shortcuts in fastGetDistance match it.
template <class Length>
float Path::distanceAlong(int start, int destination, int numberRace, Length length) const {
    const int n = static_cast<int>(waypointList.size());
    if (start < 0 || destination < 0 || start >= n || destination >= n) {
        engine::Log::warning("Invalid waypoint index");
        return 0.0f;
    }
    float sum = 0.0f;
    if (destination < start) {
        for (int k = 0; k < destination; ++k) sum += length(k);
        for (int k = start; k < n - 1; ++k) sum += length(k);
        sum += length(n - 1);
    } else {
        for (int k = start; k < destination; ++k) sum += length(k);
    }
    return sum + getPathLength() * static_cast<float>(numberRace);
}

float Path::tableLength(int k) const { return k < static_cast<int>(distanceList.size()) ? distanceList[k] : 0.0f; }

// The start has to be a valid index, which fastGetDistance checks first. A changed waypoint count
// throws away all runs. The run from the last waypoint is 0.
float Path::tableRunToLast(int start) const {
    const std::size_t n = waypointList.size();
    if (runToLast.size() != n) runToLast.assign(n, std::numeric_limits<float>::quiet_NaN());
    float& run = runToLast[static_cast<std::size_t>(start)];
    // A run that is NaN itself is summed again each time, to the same bits.
    if (std::isnan(run)) {
        float sum = 0.0f;
        for (int k = start; k < static_cast<int>(n) - 1; ++k) sum += tableLength(k);
        run = sum;
    }
    return run;
}

float Path::fastGetDistance(int start, int destination, int numberRace) const {
    const int n = static_cast<int>(waypointList.size());
    // To the finish line or to a sub path's end: the same sums distanceAlong would make.
    if (start > 0 && start < n && destination == 0)
        return (tableRunToLast(start) + tableLength(n - 1)) + getPathLength() * static_cast<float>(numberRace);
    if (start >= 0 && start < n && destination == n - 1)
        return tableRunToLast(start) + getPathLength() * static_cast<float>(numberRace);
    return distanceAlong(start, destination, numberRace, [this](int k) { return tableLength(k); });
}

float Path::getDistance(int start, int destination, int numberRace) const {
    return distanceAlong(start, destination, numberRace, [this](int k) { return segment(k); });
}

int Path::getSelectedWaypoint() {
    if (selectedWaypoint >= 0 && selectedWaypoint < static_cast<int>(waypointList.size())) return selectedWaypoint;
    selectedWaypoint = 0;
    return 0;
}

// The new waypoint goes in before the selected one, shifted by -1 in x and z, and takes over its
// index, so it becomes the selected one. A selection out of range is only reset to 0, unless the
// list is empty: then the first waypoint is made at the path object's position.
void Path::insert() {
    const int n = static_cast<int>(waypointList.size());
    if (selectedWaypoint < 0 || selectedWaypoint >= n) {
        selectedWaypoint = 0;
        if (n > 0) return;
        Waypoint w;
        w.waypointPos = transform().position();
        waypointList = {w};
        return;
    }
    Waypoint w;
    const glm::vec3 p = waypointList[selectedWaypoint].waypointPos;
    w.waypointPos = glm::vec3(p.x - 1.0f, p.y, p.z - 1.0f);
    waypointList.insert(waypointList.begin() + selectedWaypoint, w);
}

void Path::deleteWaypoint() {
    if (selectedWaypoint < 0 || selectedWaypoint >= static_cast<int>(waypointList.size())) {
        selectedWaypoint = 0;
        return;
    }
    // The selection now names the waypoint that followed. If the last one was erased it is out of
    // range, and the next getSelectedWaypoint, insert or deleteWaypoint resets it to 0.
    waypointList.erase(waypointList.begin() + selectedWaypoint);
}

void Path::moveAllWaypoints(float deltaX, float deltaY, float deltaZ) {
    for (Waypoint& w : waypointList) w.waypointPos += glm::vec3(deltaX, deltaY, deltaZ);
}

std::vector<PathGizmo> Path::drawGizmos() {
    std::vector<PathGizmo> out;
    if (!isShowWaypoint) return out;
    sphereColor = glm::vec4(color.r, color.g, color.b, 0.5f);
    const int n = static_cast<int>(waypointList.size());
    auto radiusOf = [this](const Waypoint& w) { return w.useDefault ? defaultRadius : w.radius; };
    // Three waypoints give sphere, line, sphere, line and the final sphere below; the closing
    // segment is not drawn.
    for (i = 0; i < n - 1; ++i) {
        out.push_back({PathGizmo::Sphere, waypointList[i].waypointPos, {}, radiusOf(waypointList[i]), sphereColor});
        out.push_back({PathGizmo::Line, waypointList[i].waypointPos, waypointList[i + 1].waypointPos, 0.0f, color});
    }
    if (n > 0) out.push_back({PathGizmo::Sphere, waypointList[n - 1].waypointPos, {}, radiusOf(waypointList[n - 1]), sphereColor});
    return out;
}

} // namespace vantorel
