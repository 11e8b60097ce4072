// The police chase of the car manager: spawn at a full wanted bar, catch, hold, release, the
// move-ups of a police car left behind and the give-up after three of them.
#include <algorithm>
#include <string>

#include <glm/geometric.hpp>

#include "data/game_data.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/maths.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "race/drivers/ai_car_controller.hpp"
#include "race/base_car_manager.hpp"
#include "race/car/car_data.hpp"
#include "race/game.hpp"
#include "race/track/map.hpp"
#include "race/track/path.hpp"
#include "race/track/path_changing_controller.hpp"
#include "race/sound_manager.hpp"

namespace vantorel {

namespace {

constexpr int POLICE_ID = 10;
constexpr float CATCH_HOLD = 3.0f;

// Two waypoints behind the player, facing along the player's current stretch of road.
bool policePose(const CarInfo* info, glm::vec3& position, glm::quat& rotation) {
    if (!info) return false;
    position = info->getPreviousWaypointPos(2);
    rotation = engine::Quat::lookRotation(info->getNextWaypointPos() - info->getCurrentWaypointPos());
    return true;
}

// The player's current waypoint on the main loop; on a shortcut, where the shortcut rejoins it.
int policeStartWaypoint(const CarInfo& info) {
    if (info.pathChanger) return info.pathChanger->outWaypointID;
    const Path* main = info.pathList.empty() ? nullptr : info.pathList[0];
    return main ? main->getPreviousWaypoint(info.nextWaypoint) : 0;
}

// The police driver steers for this waypoint of the main loop next.
void aimPoliceDriver(engine::GameObject* car, Game* game, int waypoint) {
    CarData* data = car ? car->getComponent<CarData>() : nullptr;
    auto* driver = data ? dynamic_cast<AICarController*>(data->CarController()) : nullptr;
    if (!driver) return;
    const Path* main = game && game->map && !game->map->path.empty() ? game->map->path[0] : nullptr;
    driver->setNextWaypoint(main && main->isValidWaypointIndex(waypoint) ? waypoint : 0);
}

// The police driver exists once the car's start has run (after the frame's updates): it then
// starts from the player's current waypoint on the main loop rather than waypoint 0.
engine::Routine placePoliceDriver(engine::Ref<engine::GameObject> police, Game* game, int waypoint) {
    co_await engine::WaitForEndOfFrame{};
    aimPoliceDriver(police.get(), game, waypoint);
}

} // namespace

void BaseCarManager::updatePolice() {
    engine::GameObject* playerCar = getPlayer();
    CarData* p = carDataOf(mainPlayerID);
    if (!playerCar || !p) return;
    if (!police) {
        if (p->WantedBar() >= 100.0f) initPolice();
        if (isPoliceCaught && Game::sceneTime() - policeCaughtTime >= CATCH_HOLD) {
            if (auto* body = playerCar->getComponent<engine::Rigidbody>())
                body->setConstraints(engine::RigidbodyConstraints::None);
            isPoliceCaught = false;
        }
    }
    engine::GameObject* car = police.get();
    if (!car || isPoliceCaught) return;
    const float dt = engine::Time::deltaTime();
    const glm::vec3 d = playerCar->transform().position() - car->transform().position();
    const float d2 = glm::dot(d, d);
    if (d2 < CHASE_DISTANCE) {
        if (p->PoliceCaughtBar() >= 100.0f) {
            if (game && game->soundManager && game->soundManager->police) game->soundManager->police->stop();
            p->policeCaught();
            engine::GameObject::destroy(car);
            // The object lives to the end of the frame; nothing may move it up or free the player meanwhile.
            police.reset();
            isPoliceCaught = true;
            policeCaughtTime = Game::sceneTime();
            GameData::isPoliceCaught = true;
        } else {
            p->PoliceCaughtBar(std::clamp(p->PoliceCaughtBar() + 15.0f * dt, 0.0f, 100.0f));
        }
    } else {
        p->PoliceCaughtBar(std::clamp(p->PoliceCaughtBar() - 5.0f * dt, 0.0f, 100.0f));
        if (engine::GameObject* still = police.get()) {
            const glm::vec3 again = playerCar->transform().position() - still->transform().position();
            if (glm::dot(again, again) > INIT_DISTANCE) respawnPoliceCar();
        }
    }
}

void BaseCarManager::initPolice() {
    const CarInfo* info = mainPlayerID >= 0 && mainPlayerID < static_cast<int>(carInfo.size())
                              ? carInfo[static_cast<std::size_t>(mainPlayerID)].get()
                              : nullptr;
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    if (!policePose(info, position, rotation)) return;
    const std::string path = GameData::getCarPrefab(GameData::POLICE);
    engine::GameObject* car = engine::Resources::instantiate(path, position, rotation);
    if (!car) {
        engine::Log::error("Race: no police car at \"" + path + "\"");
        return;
    }
    police = car;
    car->setName("Police");
    car->setLayer(BaseCarData::POLICE_CAR_LAYER);
    for (engine::Collider* collider : car->getComponentsInChildren<engine::Collider>(true))
        collider->gameObject().setLayer(BaseCarData::POLICE_CAR_LAYER);
    if (CarData* data = car->getComponent<CarData>()) {
        data->spawnedBy = game;
        data->isPlayer = false;
        data->id = POLICE_ID;
        data->isPolice = true;
    }
    if (game) {
        game->startCoroutine(placePoliceDriver(police, game, policeStartWaypoint(*info)));
        if (game->soundManager) game->soundManager->playPolice();
    }
}

void BaseCarManager::respawnPoliceCar() {
    if (Game::gameState != Game::GAME_STATE::RUNNING) return;
    engine::GameObject* car = police.get();
    if (!car) return;
    if (numberRespawn > 2) {
        numberRespawn = 0;
        if (CarData* p = carDataOf(mainPlayerID)) {
            p->WantedBar(0.0f);
            p->PoliceCaughtBar(0.0f);
        }
        uncaught();
        return;
    }
    const CarInfo* info = mainPlayerID >= 0 && mainPlayerID < static_cast<int>(carInfo.size())
                              ? carInfo[static_cast<std::size_t>(mainPlayerID)].get()
                              : nullptr;
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    if (!policePose(info, position, rotation)) return;
    car->transform().setPositionAndRotation(position, rotation);
    // Otherwise a car stuck at the new place asks again at once, every frame.
    if (CarData* data = car->getComponent<CarData>()) data->stuckTime = 0.0f;
    // The waypoint it steered for now lies behind it: it would turn round into the barriers.
    aimPoliceDriver(car, game, policeStartWaypoint(*info));
    numberRespawn += 1;
}

void BaseCarManager::uncaught() {
    if (engine::GameObject* car = police.get()) engine::GameObject::destroy(car);
    police.reset();
    if (game && game->soundManager && game->soundManager->police) game->soundManager->police->stop();
    isPoliceCaught = false;
}

} // namespace vantorel
