#pragma once

#include <memory>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/render/image.hpp"
#include "engine/render/texture.hpp"
#include "scenes/track_data.hpp"
#include "scenes/track_geometry.hpp"

namespace vantorel {

// What a built track knows about itself: its data, its road geometry, where its objects are and
// the top-down minimap picture (north up: +z at the top, x to the right, over [0, worldEnd]).
class TrackInfo : public engine::Component {
public:
    struct RampInfo {
        float start = 0.0f, lip = 0.0f; // distances along the lap
        float height = 0.0f, angleDegrees = 0.0f;
        engine::GameObject* ramp = nullptr;
        engine::GameObject* trigger = nullptr;
    };

    TrackData data;
    TrackGeometry geometry;
    std::vector<TrackGeometry> shortcutRoads;
    std::vector<RampInfo> ramps;
    std::vector<engine::GameObject*> pickups, obstacles, traffic, fallOut, gates, scenery;
    engine::GameObject* road = nullptr;
    engine::Image minimap;
    std::shared_ptr<engine::Texture> minimapTexture;
};

} // namespace vantorel
