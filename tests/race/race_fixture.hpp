#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/game_data.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/maths.hpp"
#include "engine/core/resources.hpp"
#include "engine/input/input.hpp"
#include "engine/input/scripted_input.hpp"
#include "race/base_car_manager.hpp"
#include "race/car/car_data.hpp"
#include "race/game.hpp"
#include "race/track/map.hpp"
#include "race/effects/order_number_controller.hpp"
#include "race/track/path.hpp"
#include "tests/data/profile_fixture.hpp"

namespace vantorel::fixtures {

// A race scene without physics: a square loop of 800 m (waypoints 0 (0,1,0), 1 (0,1,200),
// 2 (200,1,200), 3 (200,1,0), reach radius 5), one shortcut sub path, six spawn points on the
// closing segment before waypoint 0, two camera points, and scripted cars: every car prefab
// builds an object with its vehicle data switched off, so nothing drives it but the test.
class RaceTest : public ProfileTest {
protected:
    static constexpr float kFrame = 1.0f / 30.0f;

    RaceTest() {
        engine::Engine::resetForTests();
        engine::Resources::clearForTests();
        auto input = std::make_unique<engine::ScriptedInput>();
        keys = input.get();
        engine::Input::install(std::move(input));
        Game::resetForTests();
        for (int i = 0; i < GameData::CAR_COUNT; ++i)
            engine::Resources::registerPrefab(GameData::getCarPrefab(i), [](const glm::vec3& p, const glm::quat& r) {
                return scriptedCar(p, r);
            });
        buildTrack();
    }

    ~RaceTest() override {
        engine::Engine::resetForTests();
        engine::Resources::clearForTests();
        engine::Input::install(nullptr);
        Game::resetForTests();
    }

    static engine::GameObject* scriptedCar(const glm::vec3& p, const glm::quat& r) {
        engine::GameObject* car = engine::GameObject::create("Car");
        car->setLayer(BaseCarData::PLAYER_CAR_LAYER);
        car->transform().setPositionAndRotation(p, r);
        auto* data = car->addComponent<CarData>();
        data->setEnabled(false);
        // Place digits 1 to 6.
        auto* marker = car->addComponent<OrderNumberController>();
        for (int d = 0; d < 6; ++d) {
            engine::GameObject* digit = engine::GameObject::create("Digit" + std::to_string(d + 1));
            digit->transform().setParent(&car->transform(), false);
            digit->setActive(false);
            marker->orderNumber.push_back(digit);
        }
        data->OrderNumberController = marker;
        return car;
    }

    engine::Transform* point(const std::string& name, const glm::vec3& p, const glm::vec3& forward) {
        engine::GameObject* go = engine::GameObject::create(name);
        go->transform().setPositionAndRotation(p, engine::Quat::lookRotation(forward));
        return &go->transform();
    }

    Path* path(const std::string& name, const std::vector<glm::vec3>& points) {
        auto* p = engine::GameObject::create(name)->addComponent<Path>();
        p->defaultRadius = 5.0f;
        for (const glm::vec3& w : points) p->waypointList.push_back(Waypoint{true, 5.0f, w});
        p->start(); // the segment table
        return p;
    }

    void buildTrack() {
        map = engine::GameObject::create("Map")->addComponent<Map>();
        map->path.push_back(path("Main", {{0, 1, 0}, {0, 1, 200}, {200, 1, 200}, {200, 1, 0}}));
        map->path.push_back(path("Shortcut", {{40, 1, 120}, {100, 1, 150}, {160, 1, 120}}));
        // Slot 0 at the back, slot 5 at the front, all facing waypoint 0 along -x.
        for (int k = 0; k < Map::NUMBER_SPAWN_POINTS; ++k)
            map->spawnPointsList.push_back(point("Spawn" + std::to_string(k), {42.0f - 6.0f * k, 1, 0}, {-1, 0, 0}));
        map->cameraPoint.push_back(point("Cam0", {-20, 10, 0}, {0, 0, 1}));
        map->cameraPoint.push_back(point("Cam1", {-20, 10, 50}, {0, 0, 1}));
    }

    // The race driver of the scene; its start (first frame) spawns the cars.
    Game* addGame() {
        gameObject = engine::GameObject::create("Game");
        game = gameObject->addComponent<Game>();
        game->map = map;
        return game;
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) engine::Engine::runFrame(kFrame);
    }

    // A race released from the grid: START passed, now RUNNING.
    void startRace() {
        addGame();
        frames(95);
        ASSERT_EQ(Game::gameState, Game::GAME_STATE::RUNNING);
    }

    SinglePlayerCarManger& manager() { return *dynamic_cast<SinglePlayerCarManger*>(game->carManager.get()); }
    engine::GameObject* car(int id) { return game->carManager->player[static_cast<std::size_t>(id)]; }
    CarInfo& tracker(int id) { return *game->carManager->carInfo[static_cast<std::size_t>(id)]; }
    void place(int id, const glm::vec3& p, const glm::vec3& forward = {0, 0, 1}) {
        car(id)->transform().setPositionAndRotation(p, engine::Quat::lookRotation(forward));
    }

    // Down in one frame, released in the next.
    void releaseKey(engine::KeyCode key) {
        keys->keyDown(key);
        frames(1);
        keys->keyUp(key);
        frames(1);
    }

    engine::ScriptedInput* keys = nullptr;
    Map* map = nullptr;
    engine::GameObject* gameObject = nullptr;
    Game* game = nullptr;
};

} // namespace vantorel::fixtures
