#pragma once

#include <vector>

#include "engine/core/game_object.hpp"

namespace vantorel {

class Path;

// The track descriptor of a race scene: where cars start, the fly-by camera points, the world's
// extent for the minimap, the waypoint paths (0 the main loop, then one per shortcut), the check
// points and the finish letters.
class Map : public engine::Component {
public:
    static constexpr int NUMBER_SPAWN_POINTS = 6;

    std::vector<engine::Transform*> spawnPointsList;
    std::vector<engine::Transform*> cameraPoint;
    engine::Transform* origin = nullptr;
    engine::Transform* worldEnd = nullptr;
    std::vector<Path*> path;
    std::vector<engine::GameObject*> checkPointList;
    // The letter objects of the finish text (their smash behaviour is a race component).
    std::vector<engine::GameObject*> finishLetters;
};

} // namespace vantorel
