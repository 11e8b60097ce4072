/*
 * Small look-ups that the track triggers and obstacles share. Going from a collider to its car
 * data passes through the body's object first, and the result may be null.
 */
#include "race/track/track_object.hpp"

#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "race/car/base_car_data.hpp"
#include "race/base_car_manager.hpp"
#include "race/game.hpp"

namespace vantorel::track_object {

Game* findGame() { return engine::GameObject::findObjectOfType<Game>(true); }

engine::GameObject& carObjectOf(const engine::Collider& collider) {
    if (engine::Rigidbody* body = collider.attachedRigidbody()) return body->gameObject();
    return collider.gameObject();
}

BaseCarData* carDataOf(const engine::Collider& collider) { return carObjectOf(collider).getComponent<BaseCarData>(); }

// Compares ids, not layers, so callers that care about the layer test it themselves.
bool isMainPlayer(const BaseCarData& car) { return car.id == BaseCarManager::mainPlayerID; }

} // namespace vantorel::track_object
