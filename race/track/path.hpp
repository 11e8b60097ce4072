#pragma once

#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/game_object.hpp"
#include "race/track/waypoint.hpp"

namespace vantorel {

// What the track editor's view draws for a path: wire spheres and lines.
struct PathGizmo {
    enum Kind { Sphere, Line } kind = Sphere;
    glm::vec3 from{0.0f};
    glm::vec3 to{0.0f};   // lines only
    float radius = 0.0f;  // spheres only
    glm::vec4 color{1.0f};
};

// A closed loop of waypoints: the one after the last is the first. The table of segment lengths
// is built once when the scene starts; later edits do not rebuild it.
class Path : public engine::Component {
public:
    bool isDebug = true;
    bool isShowWaypoint = true;
    glm::vec4 color{1.0f};
    float defaultRadius = 1.0f;
    std::vector<Waypoint> waypointList;

    void start() override;

    // The small look-ups every car makes every frame are inline.
    int getNextWaypoint(int index) const {
        const int n = static_cast<int>(waypointList.size());
        return n == 0 ? 0 : (index + 1) % n;
    }
    int getPreviousWaypoint(int index) const {
        const int n = static_cast<int>(waypointList.size());
        if (n == 0) return 0;
        return index == 0 ? n - 1 : index - 1;
    }
    int getPreviousWaypoint(int index, int offset) const;
    bool isValidWaypointIndex(int index) const { return index >= 0 && index < static_cast<int>(waypointList.size()); }
    bool isReachWaypoint(const glm::vec3& position, int waypointIndex) const;
    bool isReachWaypoint(const glm::vec3& position, int waypointIndex, float customRadius) const;
    // Against each other waypoint's own radius (useDefault is not consulted here).
    bool isReachAnyWaypointExcept(const glm::vec3& position, int nextWaypoint, int currentWaypoint) const;
    float getPathLength() const;
    // Along the loop from start to destination (wrapping past the end), plus numberRace laps.
    float fastGetDistance(int start, int destination, int numberRace) const;
    float getDistance(int start, int destination, int numberRace) const;

    // Editing (track tools only).
    int getSelectedWaypoint();
    void setSelectedWaypoint(int index) { selectedWaypoint = index; }
    void insert();
    void deleteWaypoint();
    void moveAllWaypoints(float deltaX, float deltaY, float deltaZ);
    // The editor view's drawing; nothing when isShowWaypoint is false.
    std::vector<PathGizmo> drawGizmos();

    const std::vector<float>& distances() const { return distanceList; }

private:
    float segment(int k) const; // from the waypoint positions
    template <class Length> float distanceAlong(int start, int destination, int numberRace, Length length) const;
    float tableLength(int k) const; // a table missing entries (waypoints added after the scene started) reads them as 0
    float tableRunToLast(int start) const;

    std::vector<float> distanceList;
    // The table's run from each start to the last waypoint, summed left to right as distanceAlong
    // sums it (what each car asks every frame), each summed when first asked (NaN until then). A
    // run reads only the table, which start() alone writes, and the list's size: it holds until
    // either changes.
    mutable std::vector<float> runToLast;
    // The loop's length and the list it was summed from: the list is open to edits, so the sum
    // is done again whenever a byte of it differs.
    mutable std::vector<Waypoint> measuredList;
    mutable float measuredLength = 0.0f;
    int selectedWaypoint = 0;
    glm::vec4 sphereColor{1.0f, 1.0f, 1.0f, 0.5f};
    int i = 0;
};

} // namespace vantorel
