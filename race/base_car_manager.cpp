/*
 * Keeps the race order of the cars and puts cars back on the track. Each Update copies the
 * trackers' remaining distances into the rows, shows the places on the markers and then sorts the
 * rows, so a row's index is its car's place. Cars and trackers are indexed by race car id but rows
 * by place, so a row has to be matched to its tracker through its id. Gate crossings and respawns
 * move a tracker or a car first and then call followTracker, which points the driver at the
 * tracker's waypoint.
 */
#include "race/base_car_manager.hpp"

#include <string>

#include "data/game_data.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/maths.hpp"
#include "engine/physics/force_mode.hpp"
#include "engine/physics/rigidbody.hpp"
#include "race/car/base_car_controller.hpp"
#include "race/car/car_data.hpp"
#include "race/game.hpp"
#include "race/track/map.hpp"
#include "race/track/path.hpp"
#include "race/effects/order_number_controller.hpp"
#include "race/track/path_changing_controller.hpp"

namespace vantorel {

// These statics outlive any one manager. The constructor sizes only isFinishedLoading, so carID
// can be shorter than the race and getCarID checks its range.
int BaseCarManager::mainPlayerID = 0;
std::vector<int> BaseCarManager::carID;
std::vector<std::string> BaseCarManager::playerName;
std::vector<bool> BaseCarManager::isFinishedLoading;

// ---- rows -----------------------------------------------------------------------------------

CarDistance::CarDistance(int id, engine::GameObject* car) : id(id) {
    if (car) carData = car->getComponent<CarData>();
}

// The player's own car gets no marker, nor does a row without car data or a car without a number
// controller.
void CarDistance::setOrder(int order) {
    if (id == BaseCarManager::mainPlayerID || !carData || !carData->OrderNumberController) return;
    carData->OrderNumberController->activateNumber(order);
}

std::string OrderInfo::ToString() const { return std::to_string(id) + "_" + std::to_string(carID) + "_" + playerName; }

// ---- manager --------------------------------------------------------------------------------

BaseCarManager::BaseCarManager(Game* game) : game(game) {
    // Clamped before the cast: a count of -1 would otherwise become a huge size_t.
    const auto n = static_cast<std::size_t>(std::max(0, GameData::numberPlayers));
    player.assign(n, nullptr);
    // These three start as null pointers, so a slot must be tested before it is used.
    carInfo.resize(n);
    carDistance.resize(n);
    orderInfo.resize(n);
    isFinishedLoading.assign(n, false);
}

BaseCarManager::~BaseCarManager() = default;

CarData* BaseCarManager::carDataOf(int id) const {
    if (id < 0 || id >= numberCars() || !player[static_cast<std::size_t>(id)]) return nullptr;
    const engine::GameObject* car = player[static_cast<std::size_t>(id)];
    // Grown before the reference below is taken, because a resize would leave that reference
    // dangling.
    if (foundCarData_.size() < player.size()) foundCarData_.resize(player.size());
    // A destroyed car data reads empty, so a car put in the slot at a freed address is searched.
    FoundCarData& found = foundCarData_[static_cast<std::size_t>(id)];
    if (found.car == car && found.data) return found.data.get();
    CarData* data = car->getComponent<CarData>();
    // A null result is stored too but does not count as a hit, so a car without data is searched
    // at each call.
    found = {car, data};
    return data;
}

BaseCarController* BaseCarManager::MainPlayer() {
    // The car owns its driver, and the finish hand-over replaces it: a pointer kept from before
    // would dangle, so the car's driver of the moment is handed out (same car data either way).
    CarData* data = carDataOf(mainPlayerID);
    mainPlayer = data ? data->CarController() : nullptr;
    return mainPlayer;
}

engine::GameObject* BaseCarManager::getPlayer() const {
    return mainPlayerID >= 0 && mainPlayerID < numberCars() ? player[static_cast<std::size_t>(mainPlayerID)] : nullptr;
}

void BaseCarManager::Update() {
    for (std::size_t i = 0; i < carDistance.size(); ++i) {
        CarDistance* row = carDistance[i].get();
        if (!row) continue;
        // A row whose id has no tracker keeps its old distance and is still sorted by it.
        if (row->id >= 0 && row->id < static_cast<int>(carInfo.size()) && carInfo[static_cast<std::size_t>(row->id)])
            row->distance = carInfo[static_cast<std::size_t>(row->id)]->remainingDistance;
        // The index is the place from before this frame's sort, so a marker follows a change of
        // place one frame later.
        row->setOrder(static_cast<int>(i));
    }
    const Game::GAME_STATE state = Game::gameState;
    // Single player sorts in every state. A networked race sorts fully up to the finish, then only
    // behind the player, and in other states leaves the rows alone.
    if (GameData::isSinglePlayer) {
        updatePosition();
    } else if (state == Game::GAME_STATE::START || state == Game::GAME_STATE::RUNNING ||
               state == Game::GAME_STATE::PAUSE) {
        updatePosition();
    } else if (state == Game::GAME_STATE::PRE_GAME_OVER || state == Game::GAME_STATE::WIN ||
               state == Game::GAME_STATE::LOSE) {
        updatePositionAfterFinish();
    }
    if (state == Game::GAME_STATE::RUNNING && GameData::selectedMode != GameData::CLASSIC && GameData::isSinglePlayer)
        updatePolice();
    // Runs last and in every state, so the mode's own step sees the rows already sorted.
    postUpdate();
}

// With lastChangeCam at 10, scene time 13.0 does not yet change the camera; the first call after
// it does.
void BaseCarManager::UpdatePreGameOver() {
    if (game && Game::sceneTime() - game->lastChangeCam > 3.0f) game->changeCam();
}

namespace {
// Rows keep their place; only their contents move, through the scratch row.
void exchange(CarDistance& a, CarDistance& b, CarDistance& temp) {
    // All three fields have to move together: a row whose id and carData disagreed would show one
    // car's place above another.
    temp.id = a.id;
    temp.distance = a.distance;
    temp.carData = a.carData;
    a.id = b.id;
    a.distance = b.distance;
    a.carData = b.carData;
    b.id = temp.id;
    b.distance = temp.distance;
    b.carData = temp.carData;
}
} // namespace

void BaseCarManager::updatePosition() {
    const std::size_t n = carDistance.size();
    // Distances 300, 100, 200 become 100, 300, 200 after the first row's pass and 100, 200, 300
    // after the second. Writing i + 1 < n avoids the wrap of n - 1 when there are no rows. The
    // strict comparison keeps two level cars from trading places every frame.
    for (std::size_t i = 0; i + 1 < n; ++i)
        for (std::size_t j = i + 1; j < n; ++j)
            if (carDistance[i] && carDistance[j] && carDistance[i]->distance > carDistance[j]->distance)
                exchange(*carDistance[i], *carDistance[j], tempDistance);
}

void BaseCarManager::updatePositionAfterFinish() {
    const std::size_t n = carDistance.size();
    std::size_t start = 1;
    for (std::size_t i = 0; i + 1 < n; ++i)
        if (carDistance[i] && carDistance[i]->id == mainPlayerID) {
            // With the player in row 1 of 5 the sort begins at row 2, so rows 0 and 1 keep their
            // places.
            start = i + 1;
            break;
        }
    for (std::size_t i = start; i + 1 < n; ++i)
        for (std::size_t j = i + 1; j < n; ++j) {
            CarDistance* a = carDistance[i].get();
            CarDistance* b = carDistance[j].get();
            // A row at zero or below is never exchanged, so its car keeps the place it has.
            if (a && b && a->distance > 0.0f && b->distance > 0.0f && a->distance > b->distance)
                exchange(*a, *b, tempDistance);
        }
}

int BaseCarManager::getOrder(int id) const {
    for (std::size_t i = 0; i < carDistance.size(); ++i)
        if (carDistance[i] && carDistance[i]->id == id) return static_cast<int>(i) + 1;
    // With 6 rows, an id found at index 5 and an id found nowhere both give 6.
    return static_cast<int>(carDistance.size());
}

int BaseCarManager::getCarID(int id) const {
    for (const auto& info : carInfo)
        if (info && info->id == id && id >= 0 && id < static_cast<int>(carID.size()))
            return carID[static_cast<std::size_t>(id)];
    return 0;
}

CarData* BaseCarManager::findLastOrderWithID() const {
    for (auto it = carDistance.rbegin(); it != carDistance.rend(); ++it) {
        const CarDistance* row = it->get();
        // Rows hold plain pointers, so a car's data must live as long as a row names it.
        if (row && row->carData && row->carData->gameObject().activeInHierarchy()) return row->carData;
    }
    return nullptr;
}

void BaseCarManager::changePath(int direction, PathChangingController* gate, int /*carID*/) {
    if (mainPlayerID < 0 || mainPlayerID >= static_cast<int>(carInfo.size()) || !gate) return;
    CarInfo* info = carInfo[static_cast<std::size_t>(mainPlayerID)].get();
    if (!info) return;
    // Each case sets the waypoint and the gate as a pair, so the tracker never keeps a gate from
    // an earlier crossing.
    switch (direction) {
    case GameData::OUT_IN:
        info->nextWaypoint = 1;
        info->pathChanger = gate;
        break;
    case GameData::IN_OUT:
    case GameData::OUT_OUT:
        info->nextWaypoint = gate->inWaypointID;
        info->pathChanger = nullptr;
        break;
    case GameData::IN_IN: {
        const int sub = gate->subPathID;
        // Leaving here keeps the tracker as it was and skips followTracker, so its progress is not
        // restarted either.
        if (!info->game || !info->game->map || sub < 0 || sub >= static_cast<int>(info->game->map->path.size()) ||
            !info->game->map->path[static_cast<std::size_t>(sub)])
            return;
        // Aims at the far end of the sub path: 8 waypoints give index 7.
        info->nextWaypoint = static_cast<int>(info->game->map->path[static_cast<std::size_t>(sub)]->waypointList.size()) - 1;
        info->pathChanger = gate;
        break;
    }
    default: return;
    }
    followTracker(mainPlayerID);
}

void BaseCarManager::followTracker(int id) {
    if (id < 0 || id >= static_cast<int>(carInfo.size())) return;
    CarInfo* info = carInfo[static_cast<std::size_t>(id)].get();
    if (!info) return;
    // Comes before the driver lookup, so the progress restarts even for a car that has no driver
    // at the moment.
    info->restartProgress();
    CarData* data = carDataOf(id);
    BaseCarController* driver = data ? data->CarController() : nullptr;
    if (!driver) return;
    const int waypoint = info->mainPathWaypoint();
    const Path* main = game && game->map && !game->map->path.empty() ? game->map->path[0] : nullptr;
    // The index is checked against path 0, the one the driver is steered by. A missing map or an
    // index that path refuses sends the driver to waypoint 0.
    driver->setNextWaypoint(main && main->isValidWaypointIndex(waypoint) ? waypoint : 0);
}

bool BaseCarManager::isWrongWay(int id) const {
    if (id < 0 || id >= static_cast<int>(carInfo.size()) || !carInfo[static_cast<std::size_t>(id)]) return false;
    return carInfo[static_cast<std::size_t>(id)]->isWrongWay();
}

namespace {
void placeOnTrack(engine::GameObject* car, const CarInfo& info) {
    // The car is set on the current waypoint itself and faces along the line to the next one.
    const glm::vec3 current = info.getCurrentWaypointPos();
    car->transform().setPositionAndRotation(current, engine::Quat::lookRotation(info.getNextWaypointPos() - current));
}
} // namespace

void BaseCarManager::respawnPlayerCar() {
    if (Game::gameState != Game::GAME_STATE::RUNNING || isPoliceCaught) return;
    engine::GameObject* car = getPlayer();
    CarData* data = carDataOf(mainPlayerID);
    // A non-null car shows that the id is within player, and carInfo was made the same size, so it
    // can be indexed here.
    if (!car || !data || !carInfo[static_cast<std::size_t>(mainPlayerID)]) return;
    data->resetStuck();
    // Counted only after the checks, so a refused respawn does not add to it.
    ++playerRespawns;
    // Auto-steer follows the main loop alone and cannot drive a shortcut's road: put back, the car
    // goes on from where the shortcut left the main loop.
    if (GameData::IsAutoSteer()) carInfo[static_cast<std::size_t>(mainPlayerID)]->leaveShortcut();
    // Has to follow leaveShortcut, since the place is read from the tracker.
    placeOnTrack(car, *carInfo[static_cast<std::size_t>(mainPlayerID)]);
    followTracker(mainPlayerID);
    if (auto* body = car->getComponent<engine::Rigidbody>()) {
        // Moving the car does not stop it: without this the body would carry its old speed and
        // spin on from the new place.
        body->setVelocities(glm::vec3{0.0f}, glm::vec3{0.0f});
        body->setConstraints(engine::RigidbodyConstraints::None);
    }
}

// Unlike the player's respawn, this does not itself reset the stuck state, the velocities or the
// constraints.
void BaseCarManager::respawnEnemyCar(int id) {
    if (Game::gameState != Game::GAME_STATE::RUNNING) return;
    if (id < 0 || id >= numberCars() || !player[static_cast<std::size_t>(id)] || !carInfo[static_cast<std::size_t>(id)])
        return;
    placeOnTrack(player[static_cast<std::size_t>(id)], *carInfo[static_cast<std::size_t>(id)]);
    followTracker(id);
}

void BaseCarManager::freezeBody(engine::GameObject* car) {
    if (!car) return;
    if (auto* body = car->getComponent<engine::Rigidbody>())
        body->setConstraints(engine::RigidbodyConstraints::FreezePositionX | engine::RigidbodyConstraints::FreezePositionZ |
                             engine::RigidbodyConstraints::FreezeRotation);
}

void BaseCarManager::unfreeze() {
    for (std::size_t i = 0; i < player.size(); ++i) {
        engine::GameObject* car = player[i];
        if (!car) continue;
        auto* body = car->getComponent<engine::Rigidbody>();
        if (body) body->setConstraints(engine::RigidbodyConstraints::None);
        if (auto* data = car->getComponent<CarData>()) {
            data->resetStuck();
            data->CurrentAccelerationFactor(1.0f);
        }
        glm::vec3 position = car->transform().position();
        // The car keeps its own spot and is only raised, so one at height 0.5 starts from 1.6 and
        // drops onto the road.
        position.y += 1.1f;
        glm::quat rotation = car->transform().rotation();
        // Faces the car along its tracker's road; without a tracker it keeps the rotation it had.
        if (carInfo[i]) rotation = engine::Quat::lookRotation(carInfo[i]->getNextWaypointPos() - carInfo[i]->getCurrentWaypointPos());
        car->transform().setPositionAndRotation(position, rotation);
        if (body) {
            body->setVelocities(glm::vec3{0.0f}, glm::vec3{0.0f});
            body->setConstraints(engine::RigidbodyConstraints::None);
        }
    }
}

} // namespace vantorel
