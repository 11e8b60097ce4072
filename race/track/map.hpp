#pragma once

#include <vector>

#include "engine/core/game_object.hpp"

namespace vantorel {

class FinishTextController;
class Path;

// The track descriptor of a race scene: where cars start, the fly-by camera points, the world's
// extent for the minimap, the waypoint paths (0 the main loop, then one per shortcut), the check
// points and the finish letters, which it shows and hides.
class Map : public engine::Component {
public:
    static constexpr int NUMBER_SPAWN_POINTS = 6;

    std::vector<engine::Transform*> spawnPointsList;
    std::vector<engine::Transform*> cameraPoint;
    engine::Transform* origin = nullptr;
    engine::Transform* worldEnd = nullptr;
    std::vector<Path*> path;
    std::vector<engine::GameObject*> checkPointList;
    std::vector<FinishTextController*> finishTextController;

    // Hides the check points (unless the race is a check-point race) and the finish letters.
    void start() override;
    // In a check-point race, shows every check point again (each lap of the player's car).
    void resetCheckPoint();
    // Shows the finish letters, once per race.
    void activateFinishText();

    bool IsActivate() const { return isActivate; }

private:
    bool isActivate = false;
};

} // namespace vantorel
