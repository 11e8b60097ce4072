#pragma once

#include <vector>

#include <glm/vec3.hpp>

namespace engine {
class GameObject;
class Transform;
}

namespace vantorel {

class CarData;
class Game;
class Path;
class PathChangingController;

// The lap tracker of one race car: follows the car along the main loop or a shortcut's sub path,
// counts its laps down and keeps its remaining distance to the finish (below 0 once finished).
class CarInfo {
public:
    CarInfo(Game* game, engine::GameObject* carObject);

    Game* game = nullptr;
    engine::Transform* car = nullptr;
    int id = 0;
    int numberRaces = 0;
    glm::vec3 direction{0.0f};
    float remainingDistance = 0.0f;
    int nextWaypoint = 0;
    // The remaining distance must fall by this much to count as progress.
    static constexpr float PROGRESS_STEP = 5.0f;
    float progressMark = 0.0f; // the remaining distance when progress was last counted
    // Race seconds since the car last made progress along its path (not counting the police hold).
    float secondsWithoutProgress = 0.0f;
    CarData* carData = nullptr;
    std::vector<Path*> pathList;
    PathChangingController* pathChanger = nullptr;

    int ID() const { return id; }
    int NumberRaces() const { return numberRaces; }
    float RemainingDistance() const { return remainingDistance; }
    void NextWaypoint(int value) { nextWaypoint = value; }
    void PathChanger(PathChangingController* value) { pathChanger = value; }

    // One tracking step.
    void Update();
    // Back onto the main loop from a shortcut, heading for the waypoint where the shortcut's gate
    // leaves it; nothing on the main loop.
    void leaveShortcut();
    // Counts progress afresh from where the car is now (after a respawn or a path change).
    void restartProgress();
    glm::vec3 getNextWaypointPos() const;
    // The waypoint before the next one (the last one when the next is 0).
    glm::vec3 getCurrentWaypointPos() const;
    // The waypoint `offset` places before the next one, with one wrap.
    glm::vec3 getPreviousWaypointPos(int offset) const;
    // The car points more than 120 degrees away from its path segment.
    bool isWrongWay() const;

    // The main-path waypoint a driver steers for: the next one, or on a shortcut the waypoint where
    // the shortcut rejoins the main loop.
    int mainPathWaypoint() const;

    // The path the car follows now: the gate's sub path while on a shortcut, else the main loop.
    // Null when the map has no path.
    Path* currentPath() const;

private:
    void countProgress();
};

} // namespace vantorel
