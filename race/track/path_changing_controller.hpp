#pragma once

#include <glm/vec3.hpp>

#include "engine/core/routine.hpp"
#include "engine/core/game_object.hpp"
#include "race/track/body_tally.hpp"

namespace vantorel {

class Game;
class Path;

// A shortcut gate (a trigger). An entry gate (inWaypointID < outWaypointID) stands where the sub
// path begins, an exit gate where it ends. When the player's car leaves it, the direction of
// travel tells the lap tracker which way it went; an opponent that crossed it is respawned on
// the main loop 2 s later.
class PathChangingController : public engine::Component {
public:
    static constexpr float DOT_THRESHOLD = -0.1f;
    static constexpr float ENEMY_RESPAWN_SECONDS = 2.0f;

    int mainPathID = 0;
    int subPathID = 1;      // index of the sub path in Map.path
    int inWaypointID = 0;   // main-loop waypoint a car heads for when it leaves the shortcut here
    int outWaypointID = 0;  // main-loop waypoint where the shortcut rejoins

    bool isEntry() const { return inWaypointID < outWaypointID; }

    void start() override;
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;

    // Waits 2 s, then has the car manager put the opponent back on the main loop.
    engine::Routine resetEnemyCar(int id);

    const glm::vec3& Direction() const { return direction; }
    // The way through a gate of the sub path: along its first segment at an entry gate, its
    // last segment at an exit gate; false when the path has fewer than 2 distinct waypoints.
    static bool directionOf(const Path& sub, bool entry, glm::vec3& direction);

private:
    Game* game = nullptr;
    glm::vec3 direction{0.0f, 0.0f, 1.0f};
    BodyTally tally;
};

} // namespace vantorel
