/*
 * Marks a car as flying when its first collider enters the ramp trigger, and adds the main
 * player's effects on top. The exit handler only keeps the tally, so that the next pass counts as
 * a new one; it does not clear the flying flag.
 */
#include "race/track/slope_controller.hpp"

#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "race/camera/auto_cam.hpp"
#include "race/car/base_car_controller.hpp"
#include "race/car/base_car_data.hpp"
#include "race/game.hpp"
#include "race/sound_manager.hpp"
#include "race/track/track_object.hpp"

namespace vantorel {

void SlopeController::start() { game = track_object::findGame(); }

void SlopeController::onTriggerEnter(engine::Collider& other) {
    // Once per car: the further colliders of a car already in the trigger are passed over.
    engine::Rigidbody* body = tally.enter(other);
    if (!body) return;
    const int layer = body->gameObject().layer();
    if (layer != BaseCarData::PLAYER_CAR_LAYER && layer != BaseCarData::ENEMY_CAR_LAYER && layer != BaseCarData::POLICE_CAR_LAYER)
        return;
    BaseCarData* car = body->gameObject().getComponent<BaseCarData>();
    if (!car) return;
    car->IsFly(true);
    // Opponents, police and other cars on the player layer stop here with just the flag set.
    if (!track_object::isMainPlayer(*car)) return;
    if (BaseCarController* driver = car->CarController()) driver->useNitro(false);
    // Added once per pass: a car with three colliders gains 3, not 9.
    car->WantedBar(car->WantedBar() + WANTED_BONUS);
    if (game && game->autoCam) game->autoCam->changePivot(JUMP_PIVOT);
    if (game && game->soundManager) game->soundManager->playCarFly();
}

void SlopeController::onTriggerExit(engine::Collider& other) { tally.exit(other); }

} // namespace vantorel
