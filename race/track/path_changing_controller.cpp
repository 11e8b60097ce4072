/*
 * Turns a car's passage through a shortcut gate into a path change or a delayed respawn. start()
 * takes the gate's direction from the sub path, the tally waits for the car's last collider to
 * leave, and the velocity at that moment is compared with the direction. Only the main player and
 * cars on the enemy layer have an effect.
 */
#include "race/track/path_changing_controller.hpp"

#include <glm/geometric.hpp>

#include "data/game_data.hpp"
#include "engine/core/log.hpp"
#include "engine/core/maths.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "race/car/base_car_data.hpp"
#include "race/base_car_manager.hpp"
#include "race/game.hpp"
#include "race/track/map.hpp"
#include "race/track/path.hpp"
#include "race/track/track_object.hpp"

namespace vantorel {

bool PathChangingController::directionOf(const Path& sub, bool entry, glm::vec3& out) {
    const auto& w = sub.waypointList;
    if (w.size() < 2) return false;
    const glm::vec3 d = entry ? w[1].waypointPos - w[0].waypointPos : w.back().waypointPos - w[w.size() - 2].waypointPos;
    // Waypoints less than 1e-6 apart give no usable direction to normalize. On false, out is
    // untouched, so the gate keeps its default along z.
    if (engine::Vec3::sqrMagnitude(d) < 1e-12f) return false;
    out = glm::normalize(d);
    return true;
}

void PathChangingController::start() {
    game = track_object::findGame();
    const Map* map = game && game->map ? game->map : engine::GameObject::findObjectOfType<Map>(true);
    const Path* sub = map && subPathID >= 0 && subPathID < static_cast<int>(map->path.size()) ? map->path[subPathID] : nullptr;
    if (!sub || !directionOf(*sub, isEntry(), direction))
        engine::Log::error("shortcut gate " + gameObject().name() + ": no sub path " + std::to_string(subPathID) +
                           " with a first and last segment; its crossings read as forwards along z");
}

void PathChangingController::onTriggerEnter(engine::Collider& other) { tally.enter(other); }

void PathChangingController::onTriggerExit(engine::Collider& other) {
    // Every collider of the car has to leave before the crossing counts, and then it counts once.
    engine::Rigidbody* body = tally.exit(other);
    if (!body) return;
    const int layer = body->gameObject().layer();
    BaseCarData* car = body->gameObject().getComponent<BaseCarData>();
    if (!car) return;
    if (layer == BaseCarData::PLAYER_CAR_LAYER && track_object::isMainPlayer(*car)) {
        // The dot product is the cosine of the angle between travel and gate. Crossing at 90
        // degrees gives 0, above -0.1, and still counts as forwards; 120 degrees gives -0.5 and
        // counts as backwards.
        const bool forwards = glm::dot(engine::Vec3::normalized(body->velocity()), direction) > DOT_THRESHOLD;
        GameData::PATH_CHANGER_DIRECTION way;
        if (isEntry()) {
            way = forwards ? GameData::OUT_IN : GameData::OUT_OUT;
            // Only going forwards through an entry gate counts as taking the shortcut; backing out
            // there or using an exit gate leaves both values alone.
            if (forwards) {
                GameData::isGoShortCut = true;
                GameData::numberGoShortCut += 1;
            }
        } else {
            way = forwards ? GameData::IN_OUT : GameData::IN_IN;
        }
        if (game && game->carManager) game->carManager->changePath(way, this, car->id);
    } else if (layer == BaseCarData::ENEMY_CAR_LAYER) {
        startCoroutine(resetEnemyCar(car->id));
    }
}

// Takes the id, not the car, so nothing here reaches for a car object after the wait.
engine::Routine PathChangingController::resetEnemyCar(int id) {
    co_await engine::WaitForSeconds{ENEMY_RESPAWN_SECONDS};
    if (game && game->carManager) game->carManager->respawnEnemyCar(id);
}

} // namespace vantorel
