/*
 * Places the player and the opponents on the grid, gives each slot its info and distance records,
 * and decides when the race is over. One slot index ties together player, carID, playerName,
 * carInfo and carDistance, with the player's car in slot 0. Cars are spawned before
 * finishConstruction, which builds the records from them. After that postUpdate applies the end
 * rule of the selected mode, stores GameData::rank and hands over to the game's preGameOver, while
 * preGameOver here lists the slots by finishing place.
 */
#include <algorithm>
#include <string>

#include "data/enemy_name_list.hpp"
#include "data/game_data.hpp"
#include "data/id_pool.hpp"
#include "data/lobby_names.hpp"
#include "data/profile_manager.hpp"
#include "data/user_profile.hpp"
#include "engine/core/log.hpp"
#include "engine/core/resources.hpp"
#include "engine/physics/collider.hpp"
#include "race/camera/auto_cam.hpp"
#include "race/base_car_manager.hpp"
#include "race/car/car_data.hpp"
#include "race/game.hpp"
#include "race/camera/hand_held_cam.hpp"
#include "race/track/map.hpp"
#include "race/mission_checker.hpp"
#include "race/effects/order_number_controller.hpp"
#include "race/sound_manager.hpp"

namespace vantorel {

namespace {
// Null stands for a missing game or map as well as an index off the list, so the two helpers below
// need a single check.
engine::Transform* spawnPoint(const Game* game, int index) {
    if (!game || !game->map || index < 0 || index >= static_cast<int>(game->map->spawnPointsList.size())) return nullptr;
    return game->map->spawnPointsList[static_cast<std::size_t>(index)];
}

// Falls back to the world origin when there is no such spawn point.
glm::vec3 spawnPosition(const Game* game, int index) {
    const engine::Transform* point = spawnPoint(game, index);
    return point ? point->position() : glm::vec3{0.0f};
}

// The quaternion's first argument is w, so the fallback is the identity, no rotation.
glm::quat spawnRotation(const Game* game, int index) {
    const engine::Transform* point = spawnPoint(game, index);
    return point ? point->rotation() : glm::quat{1.0f, 0.0f, 0.0f, 0.0f};
}

// A race has one car per spawn point at most.
void clampNumberPlayers() {
    if (GameData::numberPlayers < 1 || GameData::numberPlayers > Map::NUMBER_SPAWN_POINTS) {
        engine::Log::warning("Race: " + std::to_string(GameData::numberPlayers) + " cars asked for; the grid holds 1 to " +
                             std::to_string(Map::NUMBER_SPAWN_POINTS));
        // Changes the shared count itself, so later readers such as postUpdate see the clamped
        // number: 0 becomes 1.
        GameData::numberPlayers = std::clamp(GameData::numberPlayers, 1, Map::NUMBER_SPAWN_POINTS);
    }
}

int clampedPlayers() {
    clampNumberPlayers();
    return GameData::numberPlayers;
}
} // namespace

// The comma operator runs the clamp before the base constructor, which the body would be too late
// for. The lists filled here take their length from player. With the NoSpawn tag no car is spawned
// and finishConstruction is not called.
SinglePlayerCarManger::SinglePlayerCarManger(Game* game, NoSpawn) : BaseCarManager((clampedPlayers(), game)) {
    mainPlayerID = 0;
    const auto n = player.size();
    carID.assign(n, 0);
    playerName.assign(n, std::string());
    isFinishedLoading.assign(n, true);
}

// Delegates first so that the slots exist before initPlayer and initEnemies write to them.
SinglePlayerCarManger::SinglePlayerCarManger(Game* game) : SinglePlayerCarManger(game, NoSpawn{}) {
    initPlayer();
    initEnemies();
    finishConstruction();
}

// Must follow the spawning, since both records of a slot are handed the car stored there at this
// moment. It then puts the game into START and sounds the countdown.
void SinglePlayerCarManger::finishConstruction() {
    for (std::size_t i = 0; i < player.size(); ++i) {
        carInfo[i] = std::make_unique<CarInfo>(game, player[i]);
        // A car that failed to load still holds its slot.
        if (!carInfo[i]->carData) carInfo[i]->id = static_cast<int>(i);
        carDistance[i] = std::make_unique<CarDistance>(static_cast<int>(i), player[i]);
    }
    Game::gameState = Game::GAME_STATE::START;
    if (game && game->soundManager) game->soundManager->playCountDown();
}

// Gives null, after an error in the log, when the prefab cannot be instantiated; callers check for
// it. The link back to the game is set only on a car that has a CarData.
engine::GameObject* SinglePlayerCarManger::spawnCar(int carName, const glm::vec3& position, const glm::quat& rotation) {
    const std::string path = GameData::getCarPrefab(carName);
    engine::GameObject* car = engine::Resources::instantiate(path, position, rotation);
    if (!car) engine::Log::error("Race: no car prefab at \"" + path + "\"");
    else if (auto* data = car->getComponent<CarData>()) data->spawnedBy = game;
    return car;
}

void SinglePlayerCarManger::initPlayer() {
    if (player.empty()) return;
    const int selectedCar = ProfileManager::userProfile ? ProfileManager::userProfile->SelectedCar() : 0;
    const int model = GameData::getCarName(selectedCar);
    const bool startFirst = GameData::IsStartFirst();
    // Starting first means grid point 5 instead of 0. initEnemies then uses k - 1 rather than k,
    // so in a race of six the opponents take points 0 to 4 and none lands on the player's.
    engine::GameObject* car =
        spawnCar(model, spawnPosition(game, startFirst ? 5 : 0), spawnRotation(game, 0));
    player[0] = car;
    carID[0] = selectedCar;
    playerName[0] = ProfileManager::userProfile ? ProfileManager::userProfile->PlayerName() : std::string();
    // The slot's ID and name are already set, so preGameOver can list the player even if the car
    // did not load.
    if (!car) return;
    car->setName("Player");
    if (game && game->autoCam) game->autoCam->SetTarget(car);
    if (game && game->handHeldCam) game->handHeldCam->setTarget(car);
    if (auto* data = car->getComponent<CarData>()) data->id = 0;
    freezeBody(car);
}

void SinglePlayerCarManger::initEnemies() {
    const int selectedCar = ProfileManager::userProfile ? ProfileManager::userProfile->SelectedCar() : 0;
    ID_Pool pool(GameData::CAR_COUNT);
    // Taken out before the loop allocates, to keep the player's own car from being handed to an
    // opponent.
    pool.removeID(selectedCar);
    const auto& lobby = LobbyNames::fakePlayerName;
    const bool startFirst = GameData::IsStartFirst();
    for (int k = 1; k < numberCars(); ++k) {
        const auto slot = static_cast<std::size_t>(k);
        carID[slot] = pool.allocateID();
        // Lobby entry k names opponent k, so entry 0, the player's slot, is not read. Slots past
        // the end of the lobby list get a name from EnemyNameList.
        if (!lobby.empty() && slot < lobby.size())
            playerName[slot] = lobby[slot];
        else
            playerName[slot] = EnemyNameList::getEnemyName();
        engine::GameObject* car = spawnCar(GameData::getCarName(carID[slot]), spawnPosition(game, startFirst ? k - 1 : k),
                                           spawnRotation(game, k));
        player[slot] = car;
        if (!car) continue;
        car->setName(playerName[slot]);
        freezeBody(car);
        // Track objects tell opponents by layer, on whichever collider they touch.
        car->setLayer(BaseCarData::ENEMY_CAR_LAYER);
        for (engine::Collider* collider : car->getComponentsInChildren<engine::Collider>(true))
            collider->gameObject().setLayer(BaseCarData::ENEMY_CAR_LAYER);
        if (auto* data = car->getComponent<CarData>()) {
            data->isPlayer = false;
            // Must equal the slot index: elimination compares it with mainPlayerID to tell whether
            // the player is out.
            data->id = k;
        }
    }
}

// Turns the lists kept by car into one kept by finishing place, and switches off the number shown
// on each car.
void SinglePlayerCarManger::preGameOver() {
    const int n = numberCars();
    for (int c = 0; c < n; ++c) {
        const int place = getOrder(c);
        // Places count from 1, so the car in place 3 goes to index 2. They must differ between
        // cars, or a later car would replace an earlier one's entry.
        orderInfo[static_cast<std::size_t>(place - 1)] =
            std::make_unique<OrderInfo>(c, carID[static_cast<std::size_t>(c)], playerName[static_cast<std::size_t>(c)]);
        const CarDistance* row = carDistance[static_cast<std::size_t>(c)].get();
        if (row && row->carData && row->carData->OrderNumberController)
            row->carData->OrderNumberController->deactivateAllNumber();
    }
}

// Seconds until the next elimination, held at 0 once it is due: with 30 s between eliminations and
// the last one 12 s ago, 18 are left.
float SinglePlayerCarManger::getEliminateTime() const {
    const float left = GameData::timeBetweenEliminate - (Game::sceneTime() - lastEliminate);
    return left > 0.0f ? left : 0.0f;
}

void SinglePlayerCarManger::postUpdate() {
    // Comes before the mode rules because they read remainingDistance from one of these infos.
    for (auto& info : carInfo)
        if (info) info->Update();
    if (GameData::numberPlayers > 1) updateCarAI();

    const CarInfo* mine = mainPlayerID >= 0 && mainPlayerID < static_cast<int>(carInfo.size())
                              ? carInfo[static_cast<std::size_t>(mainPlayerID)].get()
                              : nullptr;
    // The finish counts once the remaining distance is negative; exactly 0 is not enough. A player
    // without an info never counts as finished.
    const bool finished = mine && mine->remainingDistance < 0.0f;
    switch (GameData::selectedMode) {
    case GameData::CLASSIC:
        if (finished) {
            // In each mode the rank is stored before preGameOver is called, so that what runs from
            // there already finds it.
            GameData::rank = getOrder(mainPlayerID);
            if (game) game->preGameOver();
        }
        break;
    case GameData::TIME_TRIAL:
        if (finished) {
            const float t = game ? game->stateTime : 0.0f;
            // The limits are inclusive and tested from the first up, so they must rise: with 60,
            // 70 and 80 s, a time of 70 gives rank 2 and 81 gives rank 4.
            GameData::rank = t <= GameData::durationFirst    ? 1
                             : t <= GameData::durationSecond ? 2
                             : t <= GameData::durationThird  ? 3
                                                             : 4;
            if (game) game->preGameOver();
        }
        break;
    case GameData::CHECK_POINT:
        if (finished) {
            const CarData* data = carDataOf(mainPlayerID);
            const int collected = data ? data->TotalCheckPointEarned() : 0;
            // The place on the track counts only with enough checkpoints; falling short gives 4
            // whatever the order. A missing CarData counts as none collected.
            GameData::rank = collected >= GameData::numberCheckpoints ? getOrder(mainPlayerID) : 4;
            if (game) game->preGameOver();
        }
        break;
    case GameData::ELIMINATION:
        // Tested ahead of the timer, so a flag raised further down ends the race on the next call,
        // not in the same one.
        if (isEliminate) {
            GameData::rank = getOrder(mainPlayerID);
            if (game) game->preGameOver();
        } else if (GameData::timeBetweenEliminate <= Game::sceneTime() - lastEliminate) {
            // The timer is reset only when a car is found; otherwise the next call searches again.
            if (CarData* last = findLastOrderWithID()) {
                last->freezeAll();
                lastEliminate = Game::sceneTime();
                numberEliminate += 1;
                if (last->id == mainPlayerID) isEliminate = true;
                // One car is left, so the race is decided: with 6 cars this holds at the fifth
                // elimination, 5 + 1.
                if (GameData::numberPlayers == numberEliminate + 1) isEliminate = true;
            }
        }
        break;
    }
    // The finish frame has left RUNNING: the flags keep the last running frame's values.
    if (Game::gameState == Game::GAME_STATE::RUNNING && game) MissionChecker::checkMission(*game);
}

} // namespace vantorel
