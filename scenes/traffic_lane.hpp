#pragma once

#include <vector>

#include "engine/core/game_object.hpp"

namespace vantorel {

class Path;

// A traffic vehicle's set-up: the loop it drives, its speed (m/s), start waypoint, direction,
// bus flag and the wheels it spins. The driving itself belongs to the race.
class TrafficLane : public engine::Component {
public:
    Path* path = nullptr;
    float speed = 10.0f;
    int currentWaypoint = 0;
    bool isReverse = false;
    bool isBus = false;
    std::vector<engine::GameObject*> wheel;
};

} // namespace vantorel
