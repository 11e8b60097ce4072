#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>
#include <gtest/gtest.h>

#include "data/game_data.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/physics.hpp"
#include "engine/physics/rigidbody.hpp"
#include "race/car/base_car_controller.hpp"
#include "race/base_car_manager.hpp"
#include "race/car/car_data.hpp"
#include "race/game.hpp"
#include "race/track/map.hpp"
#include "race/track/path.hpp"

namespace vantorel::testing {

// A car manager over cars the test made (no spawning).
class TestCarManager : public SinglePlayerCarManger {
public:
    TestCarManager(Game* game, const std::vector<engine::GameObject*>& cars) : SinglePlayerCarManger(game, NoSpawn{}) {
        for (std::size_t i = 0; i < player.size() && i < cars.size(); ++i) player[i] = cars[i];
        finishConstruction();
    }
};

// Small physics scenes for the track objects: cars of two colliders (body and cabin on child
// objects, as the templates build them), a race driver that never starts on its own, and a map.
class TrackObjectTest : public ::testing::Test {
protected:
    void SetUp() override { reset(); }
    void TearDown() override { reset(); }
    static void reset() {
        engine::Engine::resetForTests();
        engine::Physics::resetSettingsForTests();
        engine::Time::setTimeScale(1.0f);
        GameData::resetForTests();
        Game::resetForTests();
    }

    static void frames(int n) {
        for (int i = 0; i < n; ++i) engine::Engine::runFrame(0.02f);
    }

    // The car's gauges are real; its vehicle model stays switched off, so that only the track
    // objects act on it.
    static CarData* makeCar(const std::string& name, int id, int layer, const glm::vec3& position, bool gravity = false) {
        engine::GameObject* root = engine::GameObject::create(name);
        root->setLayer(layer);
        root->transform().setPosition(position);
        const struct {
            const char* name;
            glm::vec3 at, size;
        } parts[] = {{"Body", {0, 0, 0}, {2.0f, 1.0f, 4.0f}}, {"Cabin", {0, 0.9f, -0.3f}, {1.6f, 0.8f, 2.0f}}};
        for (const auto& p : parts) {
            engine::GameObject* part = engine::GameObject::create(p.name);
            part->setLayer(layer);
            part->transform().setParent(&root->transform(), false);
            part->transform().setLocalPosition(p.at);
            part->addComponent<engine::BoxCollider>()->setSize(p.size);
        }
        auto* body = root->addComponent<engine::Rigidbody>();
        body->setMass(1000.0f);
        body->setUseGravity(gravity);
        auto* data = root->addComponent<CarData>();
        data->setEnabled(false);
        data->id = id;
        data->isPolice = layer == 14;
        return data;
    }
    static engine::Rigidbody& bodyOf(CarData* car) { return *car->gameObject().getComponent<engine::Rigidbody>(); }

    static engine::GameObject* staticBox(const std::string& name, int layer, const glm::vec3& position, const glm::vec3& size) {
        engine::GameObject* go = engine::GameObject::create(name);
        go->setLayer(layer);
        go->transform().setPosition(position);
        go->addComponent<engine::BoxCollider>()->setSize(size);
        return go;
    }
    static engine::GameObject* triggerBox(const std::string& name, const glm::vec3& position, const glm::vec3& size) {
        engine::GameObject* go = staticBox(name, 0, position, size);
        go->getComponent<engine::BoxCollider>()->setIsTrigger(true);
        return go;
    }

    static Path* makePath(const std::string& name, const std::vector<glm::vec3>& points, float radius = 3.0f) {
        auto* path = engine::GameObject::create(name)->addComponent<Path>();
        path->defaultRadius = radius;
        for (const glm::vec3& p : points) {
            Waypoint w;
            w.waypointPos = p;
            path->waypointList.push_back(w);
        }
        return path;
    }

    // The race driver on an object that is never activated: its start-up (spawning, profile)
    // does not run, and the track objects still find it.
    Game* makeGame(Map* map = nullptr) {
        engine::GameObject* go = engine::GameObject::create("Game");
        go->setActive(false);
        game = go->addComponent<Game>();
        game->map = map;
        return game;
    }
    // A running race over the given cars (index = race car id).
    void startRace(const std::vector<engine::GameObject*>& cars) {
        if (!game) makeGame();
        GameData::numberPlayers = static_cast<int>(cars.size());
        game->carManager = std::make_unique<TestCarManager>(game, cars);
        Game::gameState = Game::GAME_STATE::RUNNING;
    }

    Game* game = nullptr;
};

} // namespace vantorel::testing
