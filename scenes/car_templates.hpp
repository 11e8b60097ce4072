#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/game_object.hpp"

namespace engine {
class Material;
}

namespace vantorel {

// One car as described in assets/cars.json (metres, kilograms).
struct CarTemplate {
    std::string name;  // CAR_NAME, e.g. "AUDI_R8"
    std::string style; // body shape: grand, wedge, sleek, round, racer, police
    float length = 4.5f, width = 1.9f, height = 0.7f;
    float cabinLength = 1.8f, cabinHeight = 0.5f, cabinOffset = 0.0f;
    glm::vec4 paint{0.8f, 0.1f, 0.1f, 1.0f};
    // Heavy enough that the vehicle model's air force (40000 N lift and a push of up to 200000 N
    // along the car) stays below the weight even with the nose up, so an airborne car comes down.
    float mass = 27000.0f, drag = 0.05f, angularDrag = 0.5f;
    glm::vec3 centerOfMass{0.0f, -0.15f, 0.05f};
    float wheelRadius = 0.35f, wheelBase = 2.7f, track = 1.6f;
};

// What a car template holds for the vehicle model and the effects: its wheel transforms
// (front then rear, left then right), centre of mass, wheel radius, lamps, exhausts, sparks,
// smoke, pick-up flash, place digits, name tag, blob shadow and, on the police car, its lights.
class CarRig : public engine::Component {
public:
    std::vector<engine::Transform*> frontWheels, rearWheels;
    glm::vec3 centerOfMass{0.0f};
    float wheelRadius = 0.35f;
    float suspensionRange = 0.1f;
    engine::GameObject* backLight[2] = {nullptr, nullptr};
    std::vector<engine::GameObject*> nitro; // exhaust flames: left, right
    engine::GameObject* smoke = nullptr;
    engine::GameObject* lightBlast = nullptr;
    engine::GameObject* sparkLeft = nullptr;
    engine::GameObject* sparkRight = nullptr;
    std::vector<engine::GameObject*> orderNumber; // digit objects, first place first
    engine::GameObject* playerName = nullptr;
    engine::GameObject* shadow = nullptr;
    engine::GameObject* redHalo = nullptr;
    engine::GameObject* blueHalo = nullptr;
    std::shared_ptr<engine::Material> redLight, blueLight;
};

// The fifteen car templates, built from assets/cars.json and registered as prefabs under the
// resource paths of GameData::getCarPrefab.
class CarTemplates {
public:
    // The asset folder's "cars.json".
    static std::string file();
    // Reads the file (once); a missing or broken file is logged and leaves built-in defaults.
    static const std::vector<CarTemplate>& all();
    static void reload();
    static void registerPrefabs();
    // A car by CAR_NAME value; an unknown value builds the first car.
    static engine::GameObject* build(int carName, const glm::vec3& position, const glm::quat& rotation);
    // The same car for show, without colliders or a physics body (the garage's show-room).
    static engine::GameObject* buildDisplay(int carName, const glm::vec3& position, const glm::quat& rotation);
    // The paint shared by every instance of a car.
    static const std::shared_ptr<engine::Material>& paint(int carName);
};

} // namespace vantorel
