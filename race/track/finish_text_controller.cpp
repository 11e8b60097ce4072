/*
 * Reacts to the first contact that is not the ground, then removes the letter after a wait. The
 * isCollision flag is set before the coroutine starts, so later contacts neither blast again nor
 * start a second removal.
 */
#include "race/track/finish_text_controller.hpp"

#include "engine/physics/collision.hpp"
#include "engine/physics/rigidbody.hpp"
#include "race/car/base_car_data.hpp"
#include "race/track/obstacle_controller.hpp"

namespace vantorel {

void FinishTextController::onCollisionEnter(const engine::Collision& collision) {
    if (isCollision || !collision.gameObject) return;
    const int layer = collision.gameObject->layer();
    if (layer == BaseCarData::PLAYER_CAR_LAYER) {
        isCollision = true;
        engine::Rigidbody* body = cachedRigidbody();
        // A letter without a body blasts with force 0; a mass of 1.5 gives 2000 * 1.5 = 3000.
        const float mass = body ? body->mass() : 0.0f;
        explodeAround(transform().position(), RADIUS, POWER * mass, UPWARDS_MODIFIER);
        startCoroutine(selfDestruct());
    } else if (layer != BaseCarData::GROUND_LAYER) {
        isCollision = true;
        startCoroutine(selfDestruct());
    }
}

engine::Routine FinishTextController::selfDestruct() {
    co_await engine::WaitForSeconds{REMOVE_SECONDS};
    engine::GameObject::destroy(&gameObject());
}

} // namespace vantorel
