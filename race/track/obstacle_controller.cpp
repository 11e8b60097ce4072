/*
 * Lets the first contact that is not the ground decide an obstacle's end: a car sets off a blast
 * and a removal after 3 s, anything else a removal after 1 s. The blast helper is a free function,
 * which the finish letters use too.
 */
#include "race/track/obstacle_controller.hpp"

#include <algorithm>
#include <vector>

#include "engine/physics/collider.hpp"
#include "engine/physics/collision.hpp"
#include "engine/physics/physics.hpp"
#include "engine/physics/rigidbody.hpp"
#include "race/car/base_car_data.hpp"
#include "race/game.hpp"
#include "race/track/track_object.hpp"

namespace vantorel {

void explodeAround(const glm::vec3& center, float radius, float force, float upwardsModifier) {
    // A car has several colliders in reach; its body is pushed once.
    std::vector<engine::Rigidbody*> pushed;
    for (engine::Collider* c : engine::Physics::overlapSphere(center, radius)) {
        engine::Rigidbody* body = c->attachedRigidbody();
        // Colliders without a body cannot be pushed and are skipped, as are bodies already in the
        // list.
        if (!body || std::find(pushed.begin(), pushed.end(), body) != pushed.end()) continue;
        pushed.push_back(body);
        body->addExplosionForce(force, center, radius, upwardsModifier);
    }
}

namespace {
bool isCarLayer(int layer) {
    return layer == BaseCarData::PLAYER_CAR_LAYER || layer == BaseCarData::ENEMY_CAR_LAYER ||
           layer == BaseCarData::POLICE_CAR_LAYER;
}
} // namespace

void ObstacleController::start() { game = track_object::findGame(); }

void ObstacleController::onCollisionEnter(const engine::Collision& collision) {
    if (isCollision || !collision.gameObject) return;
    engine::GameObject& other = *collision.gameObject;
    const int layer = other.layer();
    if (isCarLayer(layer)) {
        // Set before the blast and the coroutine, so only one removal is started. An obstacle that
        // met a wall first no longer reacts to a car.
        isCollision = true;
        engine::Rigidbody* body = cachedRigidbody();
        // The force scales with the obstacle's own mass: a mass of 2 gives 2500 * 2 = 5000, no
        // body gives 0.
        const float mass = body ? body->mass() : 0.0f;
        explodeAround(transform().position(), RADIUS, POWER * mass, UPWARDS_MODIFIER);
        // Any car sets off the blast, but only the main player's collision count and wanted bar go
        // up.
        if (BaseCarData* car = other.getComponent<BaseCarData>(); car && track_object::isMainPlayer(*car)) {
            car->TotalObstacleCollision(car->TotalObstacleCollision() + 1);
            car->WantedBar(car->WantedBar() + 3.0f);
        }
        startCoroutine(selfDestruct(3.0f));
    } else if (layer != BaseCarData::GROUND_LAYER) {
        isCollision = true;
        startCoroutine(selfDestruct(1.0f));
    }
}

engine::Routine ObstacleController::selfDestruct(float time) {
    co_await engine::WaitForSeconds{time};
    engine::GameObject::destroy(&gameObject());
}

} // namespace vantorel
