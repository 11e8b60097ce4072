#pragma once

#include <optional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace vantorel {

// A track as authored in assets/tracks/<map>.json. Places along the road are given as `at`, a
// fraction of the lap from the start line, and `offset`, metres to the right of the centreline.
struct TrackData {
    struct Theme {
        std::string scenery;                 // which country's scenery set
        glm::vec4 ground{0.5f, 0.5f, 0.4f, 1};
        glm::vec4 road{0.25f, 0.25f, 0.27f, 1};
        glm::vec4 kerb{0.8f, 0.1f, 0.1f, 1};
        glm::vec4 barrier{0.8f, 0.8f, 0.8f, 1};
        glm::vec4 sky{0.5f, 0.7f, 0.9f, 1};
        glm::vec3 sun{1.0f, 0.95f, 0.85f};
        glm::vec3 ambient{0.35f, 0.38f, 0.45f};
    };
    struct ControlPoint {
        float x = 0, z = 0, height = 0, bank = 0; // bank in degrees, positive lifts the left edge
    };
    struct Ramp {
        float at = 0, length = 14, height = 2, width = 10;
    };
    struct Shortcut {
        float from = 0, to = 0;
        std::vector<glm::vec3> via; // x, z and height of the points between
        float width = 10;
    };
    struct Placed {
        float at = 0, offset = 0;
        std::string name;
    };
    struct Traffic {
        float at = 0, offset = 5, speed = 10;
        bool bus = false, reverse = false;
    };

    std::string map;   // MAP_NAME, e.g. "EGYPT"
    std::string scene; // e.g. "Map_1_Egypt"
    Theme theme;
    float width = 18.0f;
    std::vector<ControlPoint> centreline;
    float waypointSpacing = 36.0f;
    std::vector<Ramp> ramps;
    std::vector<Shortcut> shortcuts;
    std::vector<float> checkPoints;
    std::vector<Placed> pickups;
    std::vector<Placed> obstacles;
    std::vector<Traffic> traffic;
    int sceneryCount = 60;
    unsigned scenerySeed = 1;

    // Nothing (and the reason in error) for a document that does not describe a track.
    static std::optional<TrackData> parse(const std::string& json, std::string& error);
    static std::optional<TrackData> load(const std::string& file, std::string& error);
    // The asset folder's "tracks".
    static std::string directory();
    static std::string fileFor(const std::string& mapName);
};

} // namespace vantorel
