/*
 * Sends a fallen car to the car manager's respawn call for its kind, once per fall however many
 * colliders it has. Cars on the player layer that are not the main player are left alone.
 */
#include "race/track/ground.hpp"

#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "race/car/base_car_data.hpp"
#include "race/base_car_manager.hpp"
#include "race/game.hpp"
#include "race/track/track_object.hpp"

namespace vantorel {

void Ground::start() { game = track_object::findGame(); }

void Ground::onTriggerEnter(engine::Collider& other) {
    // The tally is updated before any early return, so its counts stay paired with the exits even
    // when there is no race.
    engine::Rigidbody* body = tally.enter(other);
    if (!body || !game || !game->carManager) return;
    const int layer = body->gameObject().layer();
    BaseCarData* car = body->gameObject().getComponent<BaseCarData>();
    if (!car) return;
    // The police logic brings its own car back.
    if (layer == BaseCarData::POLICE_CAR_LAYER || car->isPolice) return;
    if (layer == BaseCarData::PLAYER_CAR_LAYER && track_object::isMainPlayer(*car))
        game->carManager->respawnPlayerCar();
    else if (layer == BaseCarData::ENEMY_CAR_LAYER)
        game->carManager->respawnEnemyCar(car->id);
}

void Ground::onTriggerExit(engine::Collider& other) { tally.exit(other); }

} // namespace vantorel
