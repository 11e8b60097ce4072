#pragma once

#include <random>
#include <string>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "scenes/mesh_builder.hpp"

namespace vantorel {

// The scenery pieces of each country, in two levels of detail (the far level is a plain block
// of the same size), sized in metres and standing on the origin.
class TrackScenery {
public:
    struct Piece {
        MeshBuilder detailed;
        MeshBuilder simple;
        glm::vec3 size{1.0f}; // footprint and height, for the collider
        std::string name;
    };
    // A random piece of the theme ("egypt", "india", ...); unknown themes get generic trees.
    static Piece make(const std::string& theme, std::minstd_rand& rng);
};

} // namespace vantorel
