#pragma once

#include <memory>
#include <random>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "scenes/mesh_builder.hpp"

namespace engine {
class GameObject;
class Material;
} // namespace engine

namespace vantorel {

class TrackInfo;

// The scenery of each country: a catalogue of low-poly pieces in two levels of detail, sized in
// metres and standing on the origin, and their placement about a built track.
class TrackScenery {
public:
    // Where a kind of piece stands: by the road, in the fields behind it, or far out where the
    // big landmarks make the skyline.
    enum class Band { Roadside, Field, Horizon };

    struct Kind {
        std::string name;
        Band band = Band::Roadside;
        float weight = 1.0f;    // share of the pieces of its track
        int variants = 1;       // fixed shapes, each one shared mesh pair
        bool signature = false; // shown along the start straight
    };

    struct Piece {
        MeshBuilder detailed;
        MeshBuilder simple;
        glm::vec3 size{1.0f}; // footprint and height, for the collider and spacing
        std::string name;
        bool solid = true;    // flat ground cover takes no collider
    };

    // The kinds of a theme ("egypt", "india", ...); unknown themes get generic trees.
    static std::vector<Kind> kinds(const std::string& theme);
    // One variant of one kind (both wrapped into range).
    static Piece make(const std::string& theme, int kind, int variant);

    struct Placement {
        glm::vec3 position{0.0f};
        float yaw = 0.0f; // degrees
        int kind = 0;
        int variant = 0;
    };
    // Spots for about `count` pieces off every road of the track, inside the world's extent and
    // clear of each other: signature pieces along the start straight first, then the rest by band.
    static std::vector<Placement> plan(const TrackInfo& info, const std::vector<Kind>& kinds, int count,
                                       const glm::vec2& worldEnd, std::minstd_rand& rng);

    // Builds the planned pieces under `root` (one shared mesh per variant and level, so equal pieces
    // draw instanced) and lists them in the track's scenery. Returns how many were placed.
    static int place(engine::GameObject* root, TrackInfo* info, const glm::vec2& worldEnd, std::minstd_rand& rng,
                     const std::shared_ptr<engine::Material>& material);

    // Clearance from a road's centre line: its half width, the kerb and barrier, and a margin.
    static float keepOff(float roadWidth) { return roadWidth * 0.5f + 14.0f; }
};

} // namespace vantorel
