/*
 * Tracks one car's place in the race: Update tests whether the next waypoint is reached, takes a
 * lap off at waypoint 0 of the main loop and recomputes the distance left. currentPath decides
 * whether nextWaypoint indexes the main loop, pathList[0], or the sub path picked by pathChanger,
 * so those two must change together. Update also derives direction, which isWrongWay reads, and
 * ends in countProgress, which compares the new remainingDistance with a mark.
 */
#include "race/car/car_info.hpp"

#include <limits>

#include <glm/geometric.hpp>

#include "data/game_data.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/time.hpp"
#include "race/base_car_manager.hpp"
#include "race/car/car_data.hpp"
#include "race/game.hpp"
#include "race/track/map.hpp"
#include "race/track/path.hpp"
#include "race/track/path_changing_controller.hpp"

namespace vantorel {

namespace {
glm::vec3 waypointPos(const Path* path, int index) {
    if (!path || !path->isValidWaypointIndex(index)) return glm::vec3{0.0f};
    return path->waypointList[static_cast<std::size_t>(index)].waypointPos;
}

glm::vec3 normalisedOrZero(const glm::vec3& v) {
    const float length = glm::length(v);
    // A zero vector stays zero instead of being divided by 0, so isWrongWay then gets a dot of 0
    // and answers false.
    return length > 0.0f ? v / length : glm::vec3{0.0f};
}
} // namespace

CarInfo::CarInfo(Game* game, engine::GameObject* carObject) : game(game) {
    if (carObject) {
        car = &carObject->transform();
        carData = carObject->getComponent<CarData>();
    }
    id = carData ? carData->id : 0;
    numberRaces = GameData::numberRaces;
    // The list is copied once: a car built before the map is set keeps an empty list, and its
    // Update does nothing.
    if (game && game->map) pathList = game->map->path;
}

Path* CarInfo::currentPath() const {
    if (pathChanger) {
        const int sub = pathChanger->subPathID;
        if (sub >= 0 && sub < static_cast<int>(pathList.size()) && pathList[static_cast<std::size_t>(sub)])
            return pathList[static_cast<std::size_t>(sub)];
    }
    return pathList.empty() ? nullptr : pathList[0];
}

void CarInfo::leaveShortcut() {
    const Path* path = currentPath();
    if (!path || pathList.empty() || path == pathList[0]) return;
    // A path other than pathList[0] comes only through pathChanger, so it is not null here; it is
    // read before being cleared.
    nextWaypoint = pathChanger->inWaypointID;
    pathChanger = nullptr;
}

void CarInfo::restartProgress() {
    // The next step's distance becomes the mark: this one may be from before the car was moved.
    progressMark = std::numeric_limits<float>::max();
    secondsWithoutProgress = 0.0f;
}

void CarInfo::countProgress() {
    if (Game::gameState != Game::GAME_STATE::RUNNING) {
        progressMark = remainingDistance;
        secondsWithoutProgress = 0.0f;
        return;
    }
    const bool held = id == BaseCarManager::mainPlayerID && game && game->carManager && game->carManager->isPoliceCaught;
    // The mark moves only after a full step, so slow gains add up: from a mark of 500, 496 keeps
    // the timer running and 495 resets it.
    if (remainingDistance <= progressMark - PROGRESS_STEP) {
        progressMark = remainingDistance;
        secondsWithoutProgress = 0.0f;
    } else if (!held) {
        // The police hold pauses the timer but does not reset it.
        secondsWithoutProgress += engine::Time::deltaTime();
    }
}

int CarInfo::mainPathWaypoint() const {
    const Path* path = currentPath();
    if (path && !pathList.empty() && path != pathList[0]) return pathChanger->outWaypointID;
    return nextWaypoint;
}

void CarInfo::Update() {
    Path* main = pathList.empty() ? nullptr : pathList[0];
    // A loop of fewer than 2 waypoints has no segment to follow.
    if (!car || !main || main->waypointList.size() < 2) return;
    const glm::vec3 position = car->position();
    const bool isMainPlayer = id == BaseCarManager::mainPlayerID;
    Path* path = currentPath();
    if (path == main) {
        if (main->isReachWaypoint(position, nextWaypoint)) {
            if (nextWaypoint == 0) {
                // The lap comes off before the distance is summed: 3 becomes 2, and the sum below
                // already uses 2.
                numberRaces -= 1;
                if (isMainPlayer && game && game->map) game->map->resetCheckPoint();
            }
            nextWaypoint = main->getNextWaypoint(nextWaypoint);
        }
        remainingDistance = glm::distance(position, waypointPos(main, nextWaypoint)) +
                            main->fastGetDistance(nextWaypoint, 0, numberRaces);
    } else {
        if (path->isReachWaypoint(position, nextWaypoint)) nextWaypoint = path->getNextWaypoint(nextWaypoint);
        const int last = static_cast<int>(path->waypointList.size()) - 1;
        // Car to the next sub path waypoint, then on to that path's last one, then the main loop
        // from the rejoining waypoint with the laps left: 30 + 120 + 850 gives 1000.
        remainingDistance = glm::distance(position, waypointPos(path, nextWaypoint)) +
                            path->fastGetDistance(nextWaypoint, last, 0) +
                            main->fastGetDistance(pathChanger->outWaypointID, 0, numberRaces);
    }
    direction = waypointPos(path, nextWaypoint) - waypointPos(path, path->getPreviousWaypoint(nextWaypoint));
    countProgress();
    // This stays true from 200 down, so activateFinishText is called on every such step, not once.
    if (isMainPlayer && remainingDistance <= 200.0f && GameData::selectedMode != GameData::ELIMINATION && game &&
        game->map)
        game->map->activateFinishText();
}

glm::vec3 CarInfo::getNextWaypointPos() const { return waypointPos(currentPath(), nextWaypoint); }

glm::vec3 CarInfo::getCurrentWaypointPos() const {
    const Path* path = currentPath();
    return path ? waypointPos(path, path->getPreviousWaypoint(nextWaypoint)) : glm::vec3{0.0f};
}

glm::vec3 CarInfo::getPreviousWaypointPos(int offset) const {
    const Path* path = currentPath();
    return path ? waypointPos(path, path->getPreviousWaypoint(nextWaypoint, offset)) : glm::vec3{0.0f};
}

bool CarInfo::isWrongWay() const {
    if (!GameData::isSinglePlayer && id != BaseCarManager::mainPlayerID) return false;
    if (!car) return false;
    // Both vectors have unit length, so the dot is the cosine of the angle: sideways gives 0 and
    // passes, straight back gives -1.
    const float dot = glm::dot(normalisedOrZero(direction), normalisedOrZero(car->forward()));
    return dot < -0.5f;
}

} // namespace vantorel
