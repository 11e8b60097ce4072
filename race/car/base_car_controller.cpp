/*
 * Turns driver commands into throttle and steer values and passes brake and nitro commands on to
 * the car. Derived drivers supply getHandlingInput, while the commands here write handlingInfo or
 * call CarData. Steering strength comes from the profile settings, with a fallback when none are
 * loaded. A missing car is tolerated: the commands then change handlingInfo alone.
 */
#include "race/car/base_car_controller.hpp"

#include <cmath>

#include <glm/geometric.hpp>

#include "data/profile_manager.hpp"
#include "data/settings.hpp"
#include "engine/core/format.hpp"
#include "engine/core/maths.hpp"
#include "race/car/car_data.hpp"
#include "race/game.hpp"

namespace vantorel {

std::string HandlingInfo::ToString() const {
    return engine::Format::general(throttle) + "_" + engine::Format::general(steer) + "_" +
           (isNitroUsing ? "True" : "False");
}

// The spawning race is preferred; the scene is searched only when the car is null or names none.
BaseCarController::BaseCarController(CarData* car)
    : carData(car), game(car && car->spawnedBy ? car->spawnedBy : engine::GameObject::findObjectOfType<Game>()) {}

// Braking also ends nitro, but releasing the brake does not bring it back: it only returns to full
// throttle.
void BaseCarController::useBrake(bool brake) {
    if (brake) {
        handlingInfo.throttle = -0.5f;
        useNitro(false);
    } else {
        handlingInfo.throttle = 1.0f;
    }
    if (carData) carData->useBrake(brake);
}

// Leaves handlingInfo.isNitroUsing untouched; only the car is told.
void BaseCarController::useNitro(bool nitro) {
    if (carData) carData->useNitro(nitro);
}

bool BaseCarController::isBrakeUsing() const {
    return handlingInfo.throttle < 0.0f;
}

bool BaseCarController::isNitroUsing() const {
    // A bar of exactly 10 already reads as not using.
    return carData && carData->nitroBar > 10.0f && handlingInfo.isNitroUsing;
}

void BaseCarController::steerLeft() {
    // Sensitivity 0 steers by 0.25, the fallback 75 by 0.625 and 100 by 0.75, so even the lowest
    // setting still steers.
    handlingInfo.steer = -(sensitivity() + 50.0f) / 200.0f;
}

void BaseCarController::steerRight() {
    handlingInfo.steer = (sensitivity() + 50.0f) / 200.0f;
}

void BaseCarController::stopSteer() {
    handlingInfo.steer = 0.0f;
}

float BaseCarController::SignedAngleBetween(const glm::vec3& a, const glm::vec3& b, const glm::vec3& n) {
    const float la = glm::length(a), lb = glm::length(b);
    float angle = 0.0f;
    if (la > 0.0f && lb > 0.0f) {
        // Rounding can push the cosine just past 1, where acos has no result. A zero-length vector
        // skips this and reads as 0 degrees.
        const float c = glm::clamp(glm::dot(a, b) / (la * lb), -1.0f, 1.0f);
        angle = glm::degrees(std::acos(c));
    }
    const float sign = glm::dot(n, glm::cross(a, b)) >= 0.0f ? 1.0f : -1.0f;
    // Adding a full turn lifts negative angles into range: -90 becomes 270.
    return engine::Mathf::fmod360(angle * sign + 360.0f);
}

float BaseCarController::sensitivity() {
    return ProfileManager::setttings ? ProfileManager::setttings->Sensitivity() : 75.0f;
}

bool BaseCarController::controllerTilt() {
    return ProfileManager::setttings && ProfileManager::setttings->ControllerTilt();
}

} // namespace vantorel
