#pragma once

#include <string>

#include "scenes/track_data.hpp"

namespace engine {
class GameObject;
}

namespace vantorel {

class Map;
class TrackInfo;

// Makes a race scene's track from its data: road, kerbs, barriers, terrain and scenery with
// levels of detail, ramps, shortcuts with gates and sub paths, check points, pick-ups, obstacles,
// traffic, fall-out zones, the spawn grid, camera points, finish letters, the main path, the
// world's extent and the minimap picture. Every track object gets its collider, layer, name and
// its race component (pick-up, obstacle, ramp, gate, traffic, fall-out zone, finish letter).
class TrackBuilder {
public:
    // Physics layers of the race scenes.
    static constexpr int kObstacleLayer = 8;
    static constexpr int kGroundLayer = 9;
    static constexpr int kSceneryLayer = 10;
    static constexpr int kPlayerLayer = 11;
    static constexpr int kOpponentLayer = 12;
    static constexpr int kPoliceLayer = 14;
    static constexpr int kCheckPointLayer = 17;
    static constexpr int kHardLayer = 18;

    struct Built {
        engine::GameObject* root = nullptr;
        Map* map = nullptr;
        TrackInfo* info = nullptr;
    };

    // Builds whatever the data describes; the validator judges it.
    static Built build(const TrackData& data);
    // Reads, builds and validates a map's track ("EGYPT"). A track that cannot be read or breaks
    // a rule is logged as an error and removed again: nothing is left and nullptr returned.
    static Map* load(const std::string& mapName);
    // The whole race scene of a map: the track plus a camera and the country's light.
    static Map* buildScene(const std::string& mapName);
};

} // namespace vantorel
