#pragma once

#include <memory>

#include <gtest/gtest.h>

#include "data/game_data.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/physics.hpp"
#include "engine/physics/rigidbody.hpp"
#include "race/car/base_car_controller.hpp"
#include "race/base_car_manager.hpp"
#include "race/car/car_data.hpp"
#include "race/game.hpp"

namespace vantorel {

// Reads and sets the vehicle model's working state.
struct CarDataProbe {
    static float& velocityMagnitude(CarData& c) { return c.velocityMagnitude; }
    static bool& canDrive(CarData& c) { return c.canDrive; }
    static float& steer(CarData& c) { return c.steer; }
    static float turnRadius(const CarData& c) { return c.turnRadius; }
    static float turnSpeed(const CarData& c) { return c.turnSpeed; }
};

// A driver whose output the test writes.
class ScriptedDriver : public BaseCarController {
public:
    using BaseCarController::BaseCarController;
    void getHandlingInput() override { ++calls; }
    int calls = 0;
};

// A manager with no cars of its own: the car model reads its police hold.
class BareCarManager : public BaseCarManager {
public:
    using BaseCarManager::BaseCarManager;
    void postUpdate() override {}
    void preGameOver() override {}
};

// A flat ground on the ground layer and one car on it, driven in RUNNING.
class CarFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 30.0f;

    void SetUp() override {
        reset();
        game_ = nullptr;
        GameData::isSinglePlayer = true;
        BaseCarManager::mainPlayerID = 0;
        auto* ground = engine::GameObject::create("Ground");
        ground->setLayer(BaseCarData::GROUND_LAYER);
        ground->transform().setPosition({0, -0.5f, 0});
        ground->addComponent<engine::BoxCollider>()->setSize({4000, 1, 4000});
    }
    void TearDown() override { reset(); }
    static void reset() {
        engine::Engine::resetForTests();
        engine::Physics::resetSettingsForTests();
        GameData::resetForTests();
        Game::resetForTests();
    }

    // A car of the given id at rest on the ground, set up by a first frame.
    CarData* makeCar(int id = 0, const glm::vec3& at = {0, 0.45f, 0}) {
        auto* root = engine::GameObject::create(id == 0 ? "Player" : "Opponent");
        root->setLayer(id == 0 ? BaseCarData::PLAYER_CAR_LAYER : BaseCarData::ENEMY_CAR_LAYER);
        root->transform().setPosition(at);
        auto* bodyObject = engine::GameObject::create("Body");
        bodyObject->setLayer(root->layer());
        bodyObject->transform().setParent(&root->transform(), false);
        bodyObject->transform().setLocalPosition({0, 0.2f, 0});
        bodyObject->addComponent<engine::BoxCollider>()->setSize({1.9f, 0.7f, 4.4f});
        auto* body = root->addComponent<engine::Rigidbody>();
        body->setMass(8000.0f);
        auto* car = root->addComponent<CarData>();
        car->id = id;
        car->isPlayer = id == 0;
        car->wheelRadius = 0.35f;
        car->centerOfMass = {0, -0.15f, 0};
        const char* names[] = {"FrontLeft", "FrontRight", "RearLeft", "RearRight"};
        for (int w = 0; w < 4; ++w) {
            auto* wheel = engine::GameObject::create(names[w]);
            wheel->setLayer(root->layer());
            wheel->transform().setParent(&root->transform(), false);
            wheel->transform().setLocalPosition({w & 1 ? 0.8f : -0.8f, 0, w < 2 ? 1.35f : -1.35f});
            (w < 2 ? car->frontWheels : car->rearWheels).push_back(&wheel->transform());
        }
        frames(1);
        return car;
    }

    // Gives the car a driver the test writes, tied to a race driver with a bare manager.
    ScriptedDriver* script(CarData* car) {
        if (!game_) {
            auto* holder = engine::GameObject::create("Game");
            holder->setActive(false); // the race driver's own start-up stays out of the fixture
            game_ = holder->addComponent<Game>();
            game_->carManager = std::make_unique<BareCarManager>(game_);
        }
        auto driver = std::make_unique<ScriptedDriver>(car);
        driver->game = game_;
        ScriptedDriver* raw = driver.get();
        car->carController = std::move(driver);
        return raw;
    }

    // A top speed (km/h) and acceleration of the test's own, with the gears to match.
    static void tune(CarData* car, float topSpeedKmh, float acceleration) {
        car->initialTopSpeed = car->currentTopSpeed = topSpeedKmh;
        car->InitialAccelerationFactor(acceleration);
        car->SetupGearsSpeed();
    }

    // Starts the race two seconds into the scene, as after a count-down: the drift rule reads
    // the first second's stamps of 0 as fresh steering and braking.
    static void run() {
        frames(60);
        Game::gameState = Game::GAME_STATE::RUNNING;
    }
    static void frames(int n) {
        for (int i = 0; i < n; ++i) engine::Engine::runFrame(kFrame);
    }
    static float speed(const CarData* car) { return glm::length(car->rigidbody->velocity()); }

    Game* game_ = nullptr;
};

} // namespace vantorel
