/*
 * Turns the description of one track into a tree of game objects: road, ramps, barriers, terrain,
 * paths, triggers, props, start grid, camera points and minimap. A Builder walks the sampled
 * frames of the main loop and the shortcut curves, and its steps talk to each other through the
 * track's info, the map and a list of main waypoint distances. The order of steps matters:
 * shortcut curves come before the extent and the barriers, ramps before the main path, and the
 * main path before the shortcuts and the grid. Loading reads the data, builds the tree, has it
 * validated and destroys it again if problems are found; the scene step adds camera, light and
 * fog.
 */
#include "scenes/track_builder.hpp"

#include <algorithm>
#include <cmath>
#include <random>

#include <glm/geometric.hpp>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/maths.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/mesh_collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/physics/sphere_collider.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/lod_group.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/render_settings.hpp"
#include "engine/render/text_mesh.hpp"
#include "race/track/finish_text_controller.hpp"
#include "race/track/ground.hpp"
#include "race/power_ups/item_controller.hpp"
#include "race/track/map.hpp"
#include "race/track/obstacle_controller.hpp"
#include "race/track/path.hpp"
#include "race/track/path_changing_controller.hpp"
#include "race/track/slope_controller.hpp"
#include "race/drivers/vehicle_controller.hpp"
#include "scenes/mesh_builder.hpp"
#include "scenes/track_barrier.hpp"
#include "scenes/track_info.hpp"
#include "scenes/track_scenery.hpp"
#include "scenes/track_validator.hpp"

namespace vantorel {
namespace {

using engine::GameObject;
using C = glm::vec4;

constexpr float kKerb = 1.2f;          // kerb strip width at each edge
constexpr float kBarrierGap = 0.6f;    // from the kerb's outer edge to the barrier
constexpr float kBarrierThickness = TrackBarrier::kThickness;
// Lifts main and shortcut waypoints above the road surface; traffic loops use heights of their
// own.
constexpr float kWaypointHeight = 1.0f;

// The position is set after parenting and is a world position: finishLetters passes its parent's
// own position plus an offset. Parts given in their parent's space, such as the traffic wheels,
// set a local position instead.
GameObject* child(GameObject* parent, const std::string& name, const glm::vec3& pos = glm::vec3(0.0f)) {
    GameObject* go = GameObject::create(name);
    go->transform().setParent(&parent->transform(), false);
    go->transform().setPosition(pos);
    return go;
}

std::shared_ptr<engine::Material> litMaterial(const std::string& name, bool doubleSided = false) {
    auto m = engine::Material::create(name);
    m->setDoubleSided(doubleSided);
    return m;
}

// The mesh is made on first draw: a headless race never draws the track.
void addRenderer(GameObject* go, MeshBuilder&& mb, const std::shared_ptr<engine::Material>& material) {
    // A builder without geometry adds no component, so callers need not check first.
    if (mb.empty()) return;
    // The builder is moved into the callback and from there into the mesh, so the callback is good
    // for one fill, and the caller's builder must not be read after this call.
    go->addComponent<engine::MeshRenderer>(
        go->name(), [mb = std::move(mb)](engine::Mesh& mesh) mutable { std::move(mb).fill(mesh); }, material);
}

// Reads the builder without emptying it. Where one builder serves both collider and renderer, this
// call has to come first, since addRenderer moves the geometry away.
void addMeshCollider(GameObject* go, const MeshBuilder& mb) {
    if (mb.empty()) return;
    go->addComponent<engine::MeshCollider>()->setMesh(mb.positions(), mb.indices());
}

// Track objects face along the road with their up axis kept upright.
glm::quat lookAlong(const glm::vec3& forward) { return engine::Quat::lookRotation(forward, glm::vec3(0, 1, 0)); }

// The working state of one build. It owns none of the objects it makes: they hang under root, and
// the pointers kept in info and map refer to them.
struct Builder {
    // A reference to the caller's data, which must outlive the builder.
    const TrackData& data;
    // Filled as the steps run and read back by later ones: ramps by mainPath, shortcut roads by
    // extent, openings, shortcuts, besideRaisedRoad and minimap.
    TrackInfo* info = nullptr;
    Map* map = nullptr;
    GameObject* root = nullptr;
    const TrackGeometry& geo;
    // Half the road's width without kerbs. Offsets across the road are measured from the centre
    // line, negative on the left and positive on the right.
    float half = 9.0f;
    // Seeded from the track data, so the same track starts from the same random sequence on each
    // build.
    std::minstd_rand rng;
    // One material for all the pieces built here; what tells them apart is the colour given with
    // each quad, box or cone.
    std::shared_ptr<engine::Material> shared = litMaterial("Track", true);

    // geo binds to the geometry inside info, not to a copy, so that geometry has to be filled in
    // before a step reads it.
    Builder(const TrackData& d, TrackInfo* i) : data(d), info(i), geo(i->geometry), half(d.width * 0.5f), rng(d.scenerySeed) {}

    float lap() const { return geo.length(); }
    // Height of the road surface at a distance along it (ramps excluded).
    glm::vec3 surface(float s, float offset) const { return geo.point(s, offset); }

    // Road, barrier and terrain are cut into pieces of their own: the camera culls them and a
    // wheel's ray only searches the pieces it passes over.
    void road() {
        GameObject* go = child(root, "RoadSurface");
        go->setLayer(TrackBuilder::kGroundLayer);
        info->road = go;
        const auto& fr = geo.frames();
        const int n = static_cast<int>(fr.size());
        // Render in chunks so that the camera culls what it cannot see.
        constexpr int kChunk = 20;
        // The last chunk may be shorter: 50 samples give chunks of 20, 20 and 10. Neighbouring
        // chunks share the frame at their border, so no gap opens between them.
        for (int c0 = 0; c0 < n; c0 += kChunk) {
            MeshBuilder mb, collider;
            for (int k = c0; k < std::min(n, c0 + kChunk); ++k) {
                const TrackFrame& a = fr[k];
                // The wrap joins the last sample to the first and closes the loop.
                const TrackFrame& b = fr[(k + 1) % n];
                // A point under the surface, passed with the asphalt, start line and kerb quads of
                // this segment to mark their underside.
                const glm::vec3 below = a.centre - a.up * 5.0f;
                // Offset and lift follow the frame's own right and up, so points stay on a banked
                // or sloping road.
                auto p = [&](const TrackFrame& f, float off, float lift = 0.0f) { return f.centre + f.right * off + f.up * lift; };
                // Asphalt with a faint stripe pattern, start line checks near s = 0.
                C asphalt = data.theme.road;
                // Bands of four samples: k = 0 to 3 keep the theme colour, 4 to 7 are 6% darker,
                // and so on.
                if ((k / 4) % 2) asphalt = C(glm::vec3(asphalt) * 0.94f, 1);
                // Chosen by distance, not by sample count, so the chequered strip covers the
                // segments that begin in the first 6 m whatever the sample spacing.
                const bool startLine = a.s < 6.0f;
                if (startLine) {
                    for (int t = 0; t < 8; ++t) {
                        // Eight tiles across the full width. With a width of 18 each is 2.25 wide,
                        // and t = 0 runs from -9 to -6.75.
                        const float o0 = -half + data.width * t / 8.0f, o1 = -half + data.width * (t + 1) / 8.0f;
                        // The parity of t + k flips from one tile to the next both across and
                        // along the road, which makes the chequers.
                        const C tile = ((t + k) % 2) ? C(1, 1, 1, 1) : C(0.08f, 0.08f, 0.08f, 1);
                        mb.quad(p(a, o0), p(a, o1), p(b, o1), p(b, o0), tile, below);
                    }
                } else {
                    mb.quad(p(a, -half), p(a, half), p(b, half), p(b, -half), asphalt, below);
                }
                // Two samples white, two in the theme's kerb colour.
                const C kerb = (k / 2) % 2 ? data.theme.kerb : C(0.95f, 0.95f, 0.95f, 1);
                // The kerb's inner edge is drawn 4 cm above the road and its outer edge level with
                // it. The collider below has no such lift, so wheels do not feel the step.
                mb.quad(p(a, -half - kKerb), p(a, -half, 0.04f), p(b, -half, 0.04f), p(b, -half - kKerb), kerb, below);
                mb.quad(p(a, half, 0.04f), p(a, half + kKerb), p(b, half + kKerb), p(b, half, 0.04f), kerb, below);
                // Embankment down to the terrain where the road runs above it.
                const float edge = half + kKerb + kBarrierGap + kBarrierThickness;
                for (float side : {-1.0f, 1.0f}) {
                    const glm::vec3 ta = p(a, side * edge), tb = p(b, side * edge);
                    // Tested at both ends, so the slope is still drawn on the segment where the
                    // road rises from or returns to the terrain at height 0.
                    if (ta.y > 0.25f || tb.y > 0.25f) {
                        // The foot lies as far out as the edge is high, a slope of about 45
                        // degrees: an edge at height 4 meets the terrain 4 m further out.
                        const glm::vec3 ga(ta.x + a.right.x * side * ta.y, 0.0f, ta.z + a.right.z * side * ta.y);
                        const glm::vec3 gb(tb.x + b.right.x * side * tb.y, 0.0f, tb.z + b.right.z * side * tb.y);
                        mb.quad(ta, tb, gb, ga, C(glm::vec3(data.theme.ground) * 0.8f, 1), a.centre - glm::vec3(0, 3, 0));
                    }
                }
            }
            // The collider spans several samples wherever the road between them stays within a
            // couple of centimetres of one quad: fewer triangles for the car boxes to be tested
            // against, the same surface.
            const int c1 = std::min(n, c0 + kChunk);
            // Out to the barrier's foot: a wheel in a strip between them, lower where the road
            // is raised, ran the car into the road's edge from the side, which threw it up.
            const float edge = half + kKerb + kBarrierGap;
            constexpr int kColliderSamples = 2;
            // Greedy walk over the chunk's samples. Where the road is straight a full chunk of 20
            // segments becomes 10 quads; where no pair fits it stays at 20.
            for (int start = c0; start < c1;) {
                // One segment is taken without a test, so the walk moves on even where the road
                // bends sharply.
                int end = start + 1;
                // Longer triangles than that let resting boxes sink through at their far ends.
                while (end < c1 && end - start < kColliderSamples && fitsOneQuad(start, end + 1, edge)) ++end;
                const TrackFrame& a = fr[start];
                // In the last chunk end can reach n, which stands for sample 0 again.
                const TrackFrame& b = fr[end % n];
                collider.quad(a.centre - a.right * edge, a.centre + a.right * edge, b.centre + b.right * edge,
                              b.centre - b.right * edge, data.theme.road, a.centre - a.up * 5.0f);
                start = end;
            }
            GameObject* part = child(go, "Road");
            part->setLayer(TrackBuilder::kGroundLayer);
            addRenderer(part, std::move(mb), shared);
            addMeshCollider(part, collider);
        }
    }

    // Whether the road's edges and centre at the samples between i and j (indices wrap) lie
    // within kColliderTolerance of the straight lines from sample i to sample j.
    bool fitsOneQuad(int i, int j, float edge) const {
        // In metres, compared squared below, so no square root is needed.
        constexpr float kColliderTolerance = 0.02f;
        const auto& fr = geo.frames();
        const int n = static_cast<int>(fr.size());
        const TrackFrame& a = fr[i % n];
        const TrackFrame& b = fr[j % n];
        // With j = i + 1 there is no sample between and the answer is true. With samples 3 m apart
        // on a level curve of radius 300, the middle one is about 0.015 off the 6 m chord and
        // fits; at radius 200 it is 0.0225 off and does not.
        for (int k = i + 1; k < j; ++k) {
            const TrackFrame& f = fr[k % n];
            // Both edges are tested besides the centre, because a change of banking can leave the
            // centre line straight while the edges twist away.
            for (float off : {-edge, 0.0f, edge}) {
                const glm::vec3 p0 = a.centre + a.right * off, p1 = b.centre + b.right * off;
                const glm::vec3 q = f.centre + f.right * off;
                const glm::vec3 d = p1 - p0;
                const float len2 = glm::dot(d, d);
                // The nearest point on the line, held between its ends. If both ends coincide, t
                // is 0 and the distance to that one point counts, without a division by zero.
                const float t = len2 > 0.0f ? std::clamp(glm::dot(q - p0, d) / len2, 0.0f, 1.0f) : 0.0f;
                const glm::vec3 e = q - (p0 + d * t);
                if (glm::dot(e, e) > kColliderTolerance * kColliderTolerance) return false;
            }
        }
        return true;
    }

    // Where a shortcut road leaves the barrier open: within reach of its centre line. A box round
    // its centres, wider than the reach, passes over most samples without a look at each centre.
    struct Opening {
        // Points into info->shortcutRoads, so that list must not grow while an Opening is in use.
        const TrackGeometry* road;
        float reach;
        // Level bounds: the y of these two holds the world's z.
        glm::vec2 lo, hi;
    };

    std::vector<Opening> openings() const {
        std::vector<Opening> out;
        // Road i and shortcut i are matched by index. This holds because shortcutRoads adds one
        // road for each entry of the data, in order.
        for (std::size_t i = 0; i < info->shortcutRoads.size(); ++i) {
            // Half the shortcut's width plus 3 m to spare: a shortcut 8 m wide opens the barrier
            // within 7 m of its centre line.
            const float reach = data.shortcuts[i].width * 0.5f + 3.0f;
            // The box starts inside out, so the first centre sets both corners.
            Opening o{&info->shortcutRoads[i], reach, glm::vec2(1e30f), glm::vec2(-1e30f)};
            for (const TrackFrame& f : o.road->frames()) {
                o.lo = glm::min(o.lo, glm::vec2(f.centre.x, f.centre.z));
                o.hi = glm::max(o.hi, glm::vec2(f.centre.x, f.centre.z));
            }
            // A metre more than the reach: rounding never drops a sample in reach.
            o.lo -= glm::vec2(reach + 1.0f);
            o.hi += glm::vec2(reach + 1.0f);
            out.push_back(o);
        }
        return out;
    }

    // Barrier samples on a side that a shortcut road passes through are left open.
    static bool openAt(const std::vector<Opening>& openings, const glm::vec3& p) {
        for (const Opening& o : openings) {
            // A quick rejection by the box; only samples inside it go on to the centres.
            if (p.x < o.lo.x || p.z < o.lo.y || p.x > o.hi.x || p.z > o.hi.y) continue;
            for (const TrackFrame& f : o.road->frames()) {
                const glm::vec3 d = p - f.centre;
                // Level distance only. Height plays no part, so a shortcut passing above or below
                // the barrier's foot opens it too.
                if (d.x * d.x + d.z * d.z < o.reach * o.reach) return true;
            }
        }
        return false;
    }

    // Each side's barrier in runs between the openings that shortcut roads pass through.
    void barriers() {
        GameObject* go = child(root, "Barriers");
        go->setLayer(TrackBuilder::kSceneryLayer);
        const auto& fr = geo.frames();
        const int n = static_cast<int>(fr.size());
        const float inner = half + kKerb + kBarrierGap;
        // The far side of the colliders, 3 m behind the rail's face.
        const float back = inner + TrackBarrier::kDepth;
        const std::vector<Opening> gaps = openings();
        for (float side : {-1.0f, 1.0f}) {
            const auto post = [&](int k) {
                // k runs past n when a run crosses the start line, hence the wrap here and in
                // open.
                const TrackFrame& f = fr[k % n];
                glm::vec3 away = f.right * side;
                // On a banked road the frame's right is tilted. Flattening and rescaling it gives
                // the level unit direction that a post calls for.
                away.y = 0.0f;
                return BarrierPost{f.centre + f.right * side * inner, glm::normalize(away)};
            };
            const auto open = [&](int k) {
                const TrackFrame& f = fr[k % n];
                // Tested at the face and at the back: a shortcut running close behind the rail
                // would otherwise meet the deep boxes although the face is out of its reach.
                return openAt(gaps, f.centre + f.right * side * inner) || openAt(gaps, f.centre + f.right * side * back);
            };
            // A closed side is one run round the loop; otherwise runs start after an opening.
            int first = 0;
            while (first < n && !open(first)) ++first;
            // Starting at an opening keeps a run that crosses the start line in one piece instead
            // of cutting it at sample 0.
            const int start = first == n ? 0 : first;
            std::vector<BarrierPost> run;
            // The end is inclusive. On a closed side sample 0 comes twice and the run meets
            // itself; otherwise the opening at start comes round again and ends the last run. With
            // n = 10 and openings at 4 and 5, one run holds samples 6 to 9 and 0 to 3.
            for (int k = start; k <= start + n; ++k) {
                if (open(k)) {
                    // The run may be empty, as at the first opening and between two open samples
                    // in a row, so TrackBarrier::build has to accept that.
                    TrackBarrier::build(go, run, data.theme.barrier, shared);
                    run.clear();
                    continue;
                }
                run.push_back(post(k));
            }
            // Builds the whole ring on a closed side. On a side with openings the loop has just
            // handed over its last run, and this one is empty.
            TrackBarrier::build(go, run, data.theme.barrier, shared);
        }
    }

    // A flat sheet at height 0 from the world origin to end, 24 by 24 cells, with one object to
    // each strip along z.
    void terrain(const glm::vec2& end) {
        GameObject* go = child(root, "TerrainRows");
        go->setLayer(TrackBuilder::kGroundLayer);
        constexpr int kCells = 24;
        for (int i = 0; i < kCells; ++i) {
            MeshBuilder mb;
            for (int j = 0; j < kCells; ++j) {
                const float x0 = end.x * i / kCells, x1 = end.x * (i + 1) / kCells;
                const float z0 = end.y * j / kCells, z1 = end.y * (j + 1) / kCells;
                // Varies the ground colour between 0.92 and 1.0 without random numbers: i = 1, j =
                // 0 gives remainder 2 and so 0.96.
                const float f = 0.92f + 0.08f * static_cast<float>((i * 7 + j * 13) % 5) / 4.0f;
                mb.quad({x0, 0, z1}, {x1, 0, z1}, {x1, 0, z0}, {x0, 0, z0}, C(glm::vec3(data.theme.ground) * f, 1), {x0, -1, z0});
            }
            GameObject* row = child(go, "Terrain");
            row->setLayer(TrackBuilder::kGroundLayer);
            addMeshCollider(row, mb);
            addRenderer(row, std::move(mb), shared);
        }
    }

    // Main-path waypoints every so often, none over a jump's flight.
    void mainPath() {
        GameObject* go = child(root, "MainPath");
        Path* path = go->addComponent<Path>();
        path->defaultRadius = half + 4.0f;
        path->color = C(0, 1, 0, 1);
        // Rounding to a whole number spreads the waypoints evenly round the loop: a lap of 1000
        // with a spacing of 30 gives 33 waypoints about 30.3 apart. Short laps still get three.
        const int count = std::max(3, static_cast<int>(std::round(lap() / data.waypointSpacing)));
        const float step = lap() / count;
        std::vector<float> at;
        for (int k = 0; k < count; ++k) {
            const float s = step * k;
            bool inFlight = false;
            // Skips stations from 2 m before a ramp's foot to the landing point. It reads
            // info->ramps, so with ramps not yet built no station would be skipped.
            for (const auto& r : info->ramps)
                if (s > r.start - 2.0f && s < r.lip + flightLength(r)) inFlight = true;
            if (!inFlight) at.push_back(s);
        }
        // Bridge every jump: one waypoint before the ramp, one after the landing.
        for (const auto& r : info->ramps) {
            // Held at 0.5 or more, since a ramp close to the start line would give a negative
            // distance.
            at.push_back(std::max(0.5f, r.start - 6.0f));
            // A landing beyond the end of the lap wraps round to its beginning.
            at.push_back(std::fmod(r.lip + flightLength(r) + 12.0f, lap()));
        }
        // The bridging stations were added at the end, while the thinning below and
        // firstWaypointAfter both need rising distances.
        std::sort(at.begin(), at.end());
        // Of stations within 8 m of each other the earlier stays: 90, 96 and 101 become 90 and
        // 101, as 101 is measured from the last one kept.
        std::vector<float> kept;
        for (float s : at)
            if (kept.empty() || s - kept.back() > 8.0f) kept.push_back(s);
        // The path is a loop, so a last waypoint less than 8 m before the start line would crowd
        // the beginning of the next lap.
        if (lap() - kept.back() < 8.0f) kept.pop_back();
        for (float s : kept) {
            Waypoint w;
            const TrackFrame f = geo.at(s);
            w.waypointPos = f.centre + glm::vec3(0, kWaypointHeight, 0);
            path->waypointList.push_back(w);
        }
        // Must be the first path added: index 0 is the main path for the shortcuts and the grid,
        // and shortcut i follows at i + 1.
        map->path.push_back(path);
        mainStations = kept;
    }
    // Distance along the lap of each main waypoint, in rising order and with the same indices as
    // the main path's waypoint list.
    std::vector<float> mainStations;

    // How far a car flies from a ramp's lip at the reference speed (for bridging waypoints).
    static float flightLength(const TrackInfo::RampInfo& r) {
        constexpr float v = 40.0f, g = 9.81f;
        const float a = glm::radians(r.angleDegrees);
        const float vy = v * std::sin(a);
        // The later root of the fall from lip height back to road level, taking the road beyond as
        // level and leaving out air drag. A lip 1.5 high at 10 degrees gives vy of about 6.9, a
        // flight of about 1.6 s and a length of about 63 m.
        const float t = (vy + std::sqrt(vy * vy + 2.0f * g * r.height)) / g;
        return v * std::cos(a) * t;
    }

    int firstWaypointAfter(float s) const {
        for (int k = 0; k < static_cast<int>(mainStations.size()); ++k)
            if (mainStations[k] >= s) return k;
        // Past the last waypoint the next one is the first of the following lap.
        return 0;
    }

    void ramps() {
        for (const auto& r : data.ramps) {
            // The ramp's place is a fraction of the lap, its length is in metres.
            const float s0 = r.at * lap(), s1 = s0 + r.length;
            GameObject* go = child(root, "Ramp");
            go->setLayer(TrackBuilder::kGroundLayer);
            MeshBuilder mb;
            constexpr int kSteps = 6;
            const float hw = r.width * 0.5f;
            // Six slices, each set on the road's frames at its own distance, so the ramp follows a
            // bend or a slope beneath it.
            for (int i = 0; i < kSteps; ++i) {
                const float sa = s0 + r.length * i / kSteps, sb = s0 + r.length * (i + 1) / kSteps;
                // The height grows evenly: a ramp 1.5 high rises 0.25 with each slice.
                const float ha = r.height * i / kSteps, hb = r.height * (i + 1) / kSteps;
                const TrackFrame fa = geo.at(sa), fb = geo.at(sb);
                const glm::vec3 la = fa.centre - fa.right * hw + fa.up * ha, ra = fa.centre + fa.right * hw + fa.up * ha;
                const glm::vec3 lb = fb.centre - fb.right * hw + fb.up * hb, rb = fb.centre + fb.right * hw + fb.up * hb;
                // A point within the ramp's body, under the sloping top and between the sides. In
                // the first slice ha is 0, and the last centimetre still puts it just below the
                // road's centre.
                const glm::vec3 inside = (fa.centre + fb.centre) * 0.5f + fa.up * (ha * 0.3f) - fa.up * 0.01f;
                const C stripe = i % 2 ? C(0.95f, 0.8f, 0.1f, 1) : C(0.15f, 0.15f, 0.15f, 1);
                mb.quad(la, ra, rb, lb, stripe, inside);
                mb.quad(la, lb, fb.centre - fb.right * hw, fa.centre - fa.right * hw, C(0.5f, 0.5f, 0.5f, 1), inside);
                mb.quad(ra, rb, fb.centre + fb.right * hw, fa.centre + fa.right * hw, C(0.5f, 0.5f, 0.5f, 1), inside);
            }
            const TrackFrame lip = geo.at(s1);
            const glm::vec3 lipL = lip.centre - lip.right * hw, lipR = lip.centre + lip.right * hw;
            // The upright face at the lip, with its reference point 2 m back inside the ramp.
            mb.quad(lipL, lipR, lipR + lip.up * r.height, lipL + lip.up * r.height, C(0.4f, 0.4f, 0.4f, 1),
                    lip.centre - lip.forward * 2.0f + lip.up * (r.height * 0.5f));
            addMeshCollider(go, mb);
            addRenderer(go, std::move(mb), shared);
            // The jump begins where the car leaves the lip.
            GameObject* trig = child(go, "SlopeTrigger", lip.centre + lip.up * (r.height + 0.9f) - lip.forward * 1.5f);
            trig->transform().setRotation(lookAlong(lip.forward));
            auto* box = trig->addComponent<engine::BoxCollider>();
            // Centred 1.5 m before the lip and 3 m long, it covers the last stretch up to the lip.
            // Its centre lies 0.9 above lip height, so its 1.8 reach upwards from there.
            box->setSize({r.width, 1.8f, 3.0f});
            box->setIsTrigger(true);
            trig->addComponent<SlopeController>();
            TrackInfo::RampInfo ri;
            ri.start = s0;
            ri.lip = s1;
            ri.height = r.height;
            // The average slope from the ramp's own size, which flightLength uses later: 1.5 over
            // 8.5 gives about 10 degrees.
            ri.angleDegrees = glm::degrees(std::atan2(r.height, r.length));
            ri.ramp = go;
            ri.trigger = trig;
            info->ramps.push_back(ri);
        }
    }

    void shortcutRoads() {
        for (const auto& sc : data.shortcuts) {
            std::vector<glm::vec3> pts;
            // Both ends are centres of the main road, so the curve begins and ends on it, at its
            // height.
            const TrackFrame a = geo.at(sc.from * lap()), b = geo.at(sc.to * lap());
            pts.push_back(a.centre);
            // Via points carry their height in the third component while the world's up axis is y:
            // (10, 20, 3) becomes x 10, y 3, z 20.
            for (const glm::vec3& v : sc.via) pts.push_back({v.x, v.z, v.y});
            pts.push_back(b.centre);
            info->shortcutRoads.push_back(TrackGeometry::openCurve(pts, 3.0f));
        }
    }

    void shortcuts() {
        for (std::size_t i = 0; i < data.shortcuts.size(); ++i) {
            const auto& sc = data.shortcuts[i];
            const TrackGeometry& road = info->shortcutRoads[i];
            const float hw = sc.width * 0.5f;
            GameObject* go = child(root, "Shortcut");
            go->setLayer(TrackBuilder::kGroundLayer);
            MeshBuilder mb;
            const auto& fr = road.frames();
            // An open curve: the last frame has no successor and, unlike the main loop, nothing
            // wraps.
            for (std::size_t k = 0; k + 1 < fr.size(); ++k) {
                const TrackFrame& fa = fr[k];
                const TrackFrame& fb = fr[k + 1];
                // Sunk 3 cm, so that where the two roads overlap at the ends the main road's
                // surface lies on top and the two do not share a plane.
                const glm::vec3 drop(0, -0.03f, 0);
                const C colour = (k / 4) % 2 ? C(glm::vec3(data.theme.road) * 1.1f, 1) : data.theme.road;
                mb.quad(fa.centre - fa.right * hw + drop, fa.centre + fa.right * hw + drop, fb.centre + fb.right * hw + drop,
                        fb.centre - fb.right * hw + drop, colour, fa.centre - glm::vec3(0, 5, 0));
            }
            addMeshCollider(go, mb);
            addRenderer(go, std::move(mb), shared);

            // Gates where the shortcut road is clear of the main road, one at each end.
            const float clear = half + kKerb + kBarrierGap + kBarrierThickness + hw + 2.0f;
            // The distance across the main road, on either side. With a main half width of 9 and a
            // shortcut half width of 4 the limit is 17.4, enough to keep the shortcut's near edge
            // beyond the main barrier.
            auto clearOfMain = [&](const glm::vec3& p) {
                float s, across;
                geo.project(p, s, across);
                return std::fabs(across) > clear;
            };
            // Fallbacks at 20% and 80% of the shortcut, kept if no sample is clear of the main
            // road.
            float entryS = road.length() * 0.2f, exitS = road.length() * 0.8f;
            for (const TrackFrame& f : fr)
                if (clearOfMain(f.centre)) {
                    // The first clear sample seen from the start, and 3 m further in.
                    entryS = f.s + 3.0f;
                    break;
                }
            for (auto it = fr.rbegin(); it != fr.rend(); ++it)
                if (clearOfMain(it->centre)) {
                    // The same search from the far end, and 3 m back towards the middle.
                    exitS = it->s - 3.0f;
                    break;
                }
            const int in = firstWaypointAfter(sc.from * lap());
            // The extra metre passes over a waypoint standing right where the shortcut joins, so
            // the target lies ahead of the junction.
            const int out = firstWaypointAfter(sc.to * lap() + 1.0f);
            auto gate = [&](const char* name, float s, int inId, int outId) {
                const TrackFrame f = road.at(s);
                GameObject* g = child(root, name, f.centre + glm::vec3(0, 2.0f, 0));
                g->transform().setRotation(lookAlong(f.forward));
                auto* box = g->addComponent<engine::BoxCollider>();
                box->setSize({sc.width + 2.0f, 4.0f, 2.0f});
                box->setIsTrigger(true);
                auto* sg = g->addComponent<PathChangingController>();
                // The index this shortcut's path gets in map->path, where 0 is the main path.
                sg->subPathID = static_cast<int>(i) + 1;
                sg->inWaypointID = inId;
                sg->outWaypointID = outId;
                info->gates.push_back(g);
            };
            gate("ShortcutEntry", entryS, in, out);
            gate("ShortcutExit", exitS, out, out);

            // The sub path: from the entry gate to just past the exit gate, on the main waypoint.
            GameObject* pgo = child(root, "ShortcutPath");
            Path* path = pgo->addComponent<Path>();
            path->defaultRadius = hw + 4.0f;
            path->color = C(1, 1, 0, 1);
            // At least one step, and the loop below includes both ends: 120 m at a spacing of 30
            // gives 4 steps and 5 waypoints.
            const int steps = std::max(1, static_cast<int>(std::round((exitS - entryS) / data.waypointSpacing)));
            for (int k = 0; k <= steps; ++k) {
                Waypoint w;
                w.waypointPos = road.at(entryS + (exitS - entryS) * k / steps).centre + glm::vec3(0, kWaypointHeight, 0);
                path->waypointList.push_back(w);
            }
            Waypoint last;
            // Ends the sub path on the very point of the main waypoint that the gates name, so the
            // two paths meet there. The main path must exist by now.
            last.waypointPos = map->path[0]->waypointList[out].waypointPos;
            path->waypointList.push_back(last);
            map->path.push_back(path);
        }
    }

    // The size is in the trigger's own axes: x across the road, y up, z along it.
    GameObject* trigger(const std::string& name, const glm::vec3& pos, const glm::vec3& forward, const glm::vec3& size, int layer) {
        GameObject* go = child(root, name, pos);
        go->setLayer(layer);
        go->transform().setRotation(lookAlong(forward));
        auto* box = go->addComponent<engine::BoxCollider>();
        box->setSize(size);
        box->setIsTrigger(true);
        return go;
    }

    void checkPoints() {
        for (std::size_t i = 0; i < data.checkPoints.size(); ++i) {
            const TrackFrame f = geo.atFraction(data.checkPoints[i]);
            // Centred 2.5 m up and 5 m high, the box stands on the road; its width takes in both
            // kerbs.
            GameObject* go = trigger("CheckPoint" + std::to_string(i), f.centre + glm::vec3(0, 2.5f, 0), f.forward,
                                     {data.width + 2.0f * kKerb, 5.0f, 4.0f}, TrackBuilder::kCheckPointLayer);
            MeshBuilder arch;
            // The arch is in the object's own space, 2.5 m above the road: posts 6 m high centred
            // at 0.5 reach down to the road. The arch is only drawn, and a car can pass through
            // its posts.
            const float w = half + kKerb;
            arch.box({-w, 0.5f, 0}, {0.4f, 6.0f, 0.4f}, C(0.1f, 0.6f, 1.0f, 1));
            arch.box({w, 0.5f, 0}, {0.4f, 6.0f, 0.4f}, C(0.1f, 0.6f, 1.0f, 1));
            arch.box({0, 3.3f, 0}, {2 * w, 0.6f, 0.3f}, C(0.2f, 0.8f, 1.0f, 1));
            addRenderer(go, std::move(arch), shared);
            map->checkPointList.push_back(go);
        }
    }

    void pickups() {
        for (const auto& p : data.pickups) {
            const TrackFrame f = geo.atFraction(p.at);
            GameObject* go = child(root, p.name, f.centre + f.right * p.offset + glm::vec3(0, 1.0f, 0));
            auto* sphere = go->addComponent<engine::SphereCollider>();
            // Larger than the shape drawn, so a car need not hit the middle; it reaches 0.2 below
            // the road from its centre 1 m up.
            sphere->setRadius(1.2f);
            sphere->setIsTrigger(true);
            MeshBuilder mb;
            // The shape goes by part of the name, the colour by the whole of it: a name containing
            // Nitro that is neither the blue nor the red one becomes a yellow cone.
            const bool nitro = p.name.find("Nitro") != std::string::npos;
            const C colour = p.name == "BlueNitro"     ? C(0.1f, 0.4f, 1.0f, 1)
                             : p.name == "RedNitro"    ? C(1.0f, 0.15f, 0.1f, 1)
                             : p.name == "GreenDollar" ? C(0.1f, 0.85f, 0.2f, 1)
                                                       : C(1.0f, 0.8f, 0.1f, 1);
            if (nitro) mb.cone({0, -0.6f, 0}, 0.35f, 1.2f, 8, colour, 0.3f);
            else mb.box({0, 0, 0}, {1.0f, 1.0f, 0.2f}, colour);
            addRenderer(go, std::move(mb), shared);
            go->addComponent<ItemController>();
            info->pickups.push_back(go);
        }
    }

    void obstacles() {
        for (const auto& o : data.obstacles) {
            const TrackFrame f = geo.atFraction(o.at);
            // The box is 1 m high, so a centre at 0.52 leaves it 2 cm clear of the road and not
            // overlapping it at the start.
            GameObject* go = child(root, o.name.empty() ? "Obstacle" : o.name, f.centre + f.right * o.offset + f.up * 0.52f);
            go->setLayer(TrackBuilder::kObstacleLayer);
            go->transform().setRotation(lookAlong(f.forward));
            go->addComponent<engine::BoxCollider>()->setSize({0.8f, 1.0f, 0.8f});
            auto* body = go->addComponent<engine::Rigidbody>();
            body->setMass(40.0f);
            // At rest where it stands until a car comes: nothing works on it before.
            body->sleep();
            MeshBuilder mb;
            mb.cone({0, -0.5f, 0}, 0.45f, 1.0f, 8, C(1.0f, 0.45f, 0.05f, 1), 0.15f);
            mb.box({0, -0.2f, 0}, {0.72f, 0.12f, 0.72f}, C(0.95f, 0.95f, 0.95f, 1));
            addRenderer(go, std::move(mb), shared);
            go->addComponent<ObstacleController>();
            info->obstacles.push_back(go);
        }
    }

    void traffic() {
        for (std::size_t i = 0; i < data.traffic.size(); ++i) {
            const auto& t = data.traffic[i];
            const float height = t.bus ? 1.6f : 0.8f;
            GameObject* pgo = child(root, "TrafficLoop" + std::to_string(i));
            Path* path = pgo->addComponent<Path>();
            path->defaultRadius = 3.0f;
            path->color = C(0, 0.5f, 1, 1);
            // Waypoints about 30 m apart round the whole lap, at least three. Each traffic vehicle
            // has a path of its own, shifted to its lane.
            const int count = std::max(3, static_cast<int>(std::round(lap() / 30.0f)));
            for (int k = 0; k < count; ++k) {
                Waypoint w;
                const TrackFrame f = geo.at(lap() * k / count);
                w.waypointPos = f.centre + f.right * t.offset + glm::vec3(0, height, 0);
                path->waypointList.push_back(w);
            }
            // The waypoint at or just before the starting place in lap order: at = 0.5 with 33
            // waypoints gives 16. The remainder brings at = 1 back to 0.
            const int start = static_cast<int>(t.at * count) % count;
            const TrackFrame f = geo.atFraction(t.at);
            const glm::vec3 size = t.bus ? glm::vec3(2.6f, 3.0f, 10.0f) : glm::vec3(2.0f, 1.5f, 4.4f);
            // The body's underside hangs 0.45 above the road, half a wheel's height.
            GameObject* go = child(root, t.bus ? "Bus" : "TrafficCar", f.centre + f.right * t.offset + f.up * (size.y * 0.5f + 0.45f));
            go->setLayer(TrackBuilder::kSceneryLayer);
            go->transform().setRotation(lookAlong(t.reverse ? -f.forward : f.forward));
            go->addComponent<engine::BoxCollider>()->setSize(size);
            auto* body = go->addComponent<engine::Rigidbody>();
            body->setMass(t.bus ? 8000.0f : 1500.0f);
            MeshBuilder mb;
            const C paint = t.bus ? C(0.95f, 0.75f, 0.1f, 1) : C(0.7f, 0.75f, 0.8f, 1);
            mb.box({0, 0, 0}, size, paint);
            // Slightly wider than the body, so the window band stands out at the sides and does
            // not share their plane.
            mb.box({0, size.y * 0.25f, size.z * 0.1f}, {size.x + 0.05f, size.y * 0.3f, size.z * 0.6f}, C(0.2f, 0.3f, 0.4f, 1));
            addRenderer(go, std::move(mb), shared);
            auto* lane = go->addComponent<VehicleController>();
            lane->path = path;
            lane->speed = t.speed;
            lane->currentWaypoint = start;
            lane->isReverse = t.reverse;
            lane->isBus = t.bus;
            for (int w = 0; w < 4; ++w) {
                // Bit 0 of w picks the side and bit 1 the end, so w = 3 is at +x and +z. The
                // wheel's centre is level with the body's underside, and its 0.9 height reaches
                // just down to the road.
                const glm::vec3 at((w & 1 ? 1 : -1) * size.x * 0.5f, -size.y * 0.5f, (w & 2 ? 1 : -1) * size.z * 0.35f);
                GameObject* wheel = GameObject::create("Wheel");
                wheel->transform().setParent(&go->transform(), false);
                wheel->transform().setLocalPosition(at);
                MeshBuilder wm;
                wm.box({0, 0, 0}, {0.3f, 0.9f, 0.9f}, C(0.1f, 0.1f, 0.1f, 1));
                addRenderer(wheel, std::move(wm), shared);
                lane->wheel.push_back(wheel);
            }
            info->traffic.push_back(go);
        }
    }

    void fallOut(const glm::vec2& end) {
        const auto zone = [&](const glm::vec3& pos, const glm::vec3& size, const glm::vec3& forward = {0, 0, 1}) {
            GameObject* go = trigger("FallOut", pos, forward, size, 0);
            go->addComponent<Ground>();
            info->fallOut.push_back(go);
        };
        // A slab under the whole terrain, from -17 to -13, for whatever drops through or past it.
        zone({end.x * 0.5f, -15.0f, end.y * 0.5f}, {end.x, 4.0f, end.y});
        const float band = 20.0f;
        // Four walls stand just inside the terrain's border, 20 m thick and from -20 to 40 in
        // height. The two along x are shorter by two bands, so they do not overlap the others at
        // the corners.
        zone({band * 0.5f, 10, end.y * 0.5f}, {band, 60, end.y});
        zone({end.x - band * 0.5f, 10, end.y * 0.5f}, {band, 60, end.y});
        zone({end.x * 0.5f, 10, band * 0.5f}, {end.x - 2 * band, 60, band});
        zone({end.x * 0.5f, 10, end.y - band * 0.5f}, {end.x - 2 * band, 60, band});
        besideRaisedRoad(zone);
    }

    // A car knocked over the barrier where the road runs on an embankment lands on the terrain,
    // under the road's height: it cannot climb back and circles its next waypoint for good. A
    // flat zone at terrain level beside and under such stretches brings it back. Stretches with
    // low road (main loop or shortcut) in reach are left out, so no zone lies under a drivable road.
    template <class Zone>
    void besideRaisedRoad(const Zone& zone) {
        // The zone's top stays half a metre under the lowest road that counts as raised, so a car
        // driving up there does not touch it.
        constexpr float kRaised = 1.2f, kTop = 0.7f, kReach = 30.0f;
        constexpr int kGroup = 5;
        const auto& fr = geo.frames();
        const int n = static_cast<int>(fr.size());
        const float edge = half + kKerb + kBarrierGap + kBarrierThickness;
        // Centres that a zone must keep away from: the low samples of the main loop and all
        // samples of the shortcuts, whatever their height.
        std::vector<glm::vec3> low;
        for (const TrackFrame& f : fr)
            if (f.centre.y < kRaised) low.push_back(f.centre);
        for (const TrackGeometry& road : info->shortcutRoads)
            for (const TrackFrame& f : road.frames()) low.push_back(f.centre);
        // Neighbouring groups share their border sample. The loop does not wrap, so the few
        // samples left over before the start line get no zone.
        for (int k0 = 0; k0 + kGroup < n; k0 += kGroup) {
            bool raised = true;
            // All six samples must be raised; a single low one drops the group.
            for (int k = k0; k <= k0 + kGroup && raised; ++k) raised = fr[k].centre.y >= kRaised;
            if (!raised) continue;
            glm::vec3 a = fr[k0].centre, b = fr[k0 + kGroup].centre;
            a.y = b.y = 0.0f;
            const glm::vec3 along = b - a;
            const float length = glm::length(along);
            // Too short to take a direction from; the division below needs a length above zero.
            if (length < 0.5f) continue;
            const glm::vec3 forward = along / length, right(forward.z, 0.0f, -forward.x);
            const glm::vec3 mid = (a + b) * 0.5f;
            // The 2 m added at each end make neighbouring zones overlap, which also covers the
            // wedge between them in a bend.
            const float halfWidth = edge + kReach, halfLength = length * 0.5f + 2.0f;
            const bool nearLow = std::any_of(low.begin(), low.end(), [&](const glm::vec3& p) {
                const glm::vec3 d(p.x - mid.x, 0.0f, p.z - mid.z);
                // Widened by edge because the points are centre lines, and a road reaches that far
                // to its side. With a half width of 9 edge is 11.4, so a low centre within 52.8
                // across and near enough along rules the zone out.
                return std::abs(glm::dot(d, right)) < halfWidth + edge && std::abs(glm::dot(d, forward)) < halfLength + edge;
            });
            if (nearLow) continue;
            // From 1 m under the terrain to 0.7 above it: centre at -0.15, height 1.7.
            zone(glm::vec3(mid.x, (kTop - 1.0f) * 0.5f, mid.z), glm::vec3(2.0f * halfWidth, kTop + 1.0f, 2.0f * halfLength), forward);
        }
    }

    void grid() {
        // On the closing segment, facing along it: slot 5 in front, slot 0 at the back, and across
        // the road from the back on the right to the front on the left. Every car then has the
        // cars ahead of it on its left, clear of its straight and right avoidance rays, and
        // nothing to steer away from at the release (those two rays steer it left, towards the
        // barrier; the left ray alone does not steer). Each car stands in a lane of its own, the
        // lanes evenly spaced (the computer drivers hold them when released), the outermost a
        // car's width and more from the barriers.
        constexpr float kAcross[Map::NUMBER_SPAWN_POINTS] = {1.0f, 0.6f, 0.2f, -0.2f, -0.6f, -1.0f};
        // With a half width of 9 this is 7.5, and the factors above put the six lanes at 7.5, 4.5,
        // 1.5, -1.5, -4.5 and -7.5, 3 m apart.
        const float outermost = half - 1.5f;
        Path* main = map->path[0];
        const glm::vec3 last = main->waypointList.back().waypointPos, first = main->waypointList.front().waypointPos;
        // One heading for the whole grid, from the last main waypoint to the first, so the cars
        // stand parallel even if the road bends slightly there.
        const glm::quat facing = lookAlong(first - last);
        for (int slot = 0; slot < Map::NUMBER_SPAWN_POINTS; ++slot) {
            const int row = 2 - slot / 2;          // 0 the front row
            const float side = outermost * kAcross[slot];
            // Slots 0 and 1 are in row 2, 26 m before the line; slots 4 and 5 in row 0, 10 m
            // before it.
            const float back = 10.0f + row * 8.0f; // metres before the start line
            const TrackFrame f = geo.at(lap() - back);
            GameObject* go = child(root, "SpawnPoint" + std::to_string(slot), f.centre + f.right * side + glm::vec3(0, 0.6f, 0));
            go->transform().setRotation(facing);
            map->spawnPointsList.push_back(&go->transform());
        }
    }

    void cameraPoints() {
        const float around[] = {-40.0f, 15.0f, 60.0f};
        int i = 0;
        for (float s : around) {
            // A negative entry counts back from the start line: -40 on a lap of 1000 is 960.
            const TrackFrame f = geo.at(s < 0 ? lap() + s : s);
            const float side = i % 2 ? 1.0f : -1.0f;
            GameObject* go = child(root, "CameraPoint" + std::to_string(i++),
                                   f.centre + f.right * side * (half + 8.0f) + glm::vec3(0, 6.0f, 0));
            // The point stands on the given side of the road, so the opposite direction looks back
            // across it.
            go->transform().setRotation(lookAlong(-f.right * side));
            map->cameraPoint.push_back(&go->transform());
        }
    }

    void finishLetters() {
        const char* word = "FINISH";
        const TrackFrame f = geo.at(30.0f);
        for (int i = 0; i < 6; ++i) {
            // Centres the six letters on the road, from -6.5 to 6.5. At 1.6 wide and 2.6 apart
            // they leave gaps of 1 m.
            const float off = (i - 2.5f) * 2.6f;
            // Half the letter's height plus 5 cm, so it starts just clear of the road.
            GameObject* go = child(root, std::string("Letter") + word[i], f.centre + f.right * off + f.up * 1.15f);
            go->transform().setRotation(lookAlong(f.forward));
            go->addComponent<engine::BoxCollider>()->setSize({1.6f, 2.2f, 0.5f});
            go->addComponent<engine::Rigidbody>()->setMass(100.0f);
            MeshBuilder mb;
            mb.box({0, 0, 0}, {1.6f, 2.2f, 0.5f}, C(0.95f, 0.95f, 0.95f, 1));
            addRenderer(go, std::move(mb), shared);
            // On the side that approaching cars see, 5 cm in front of the slab's face, which is
            // 0.25 from its centre.
            GameObject* text = child(go, "Text", go->transform().position() - f.forward * 0.3f);
            text->transform().setRotation(lookAlong(f.forward));
            auto* tm = text->addComponent<engine::TextMesh>();
            tm->setText(std::string(1, word[i]));
            tm->setCharacterSize(2.0f);
            tm->setColor(C(0.9f, 0.1f, 0.1f, 1));
            map->finishTextController.push_back(go->addComponent<FinishTextController>());
            // Shown when the player nears the finish.
            go->setActive(false);
        }
    }

    // Scenery away from every road, as levels of detail with hard colliders.
    void scenery(const glm::vec2& end) { TrackScenery::place(root, info, end, rng, shared); }

    glm::vec2 extent() const {
        // Only the far corner is searched for, as the world begins at 0 on both axes. Track data
        // therefore has to keep its roads at positive x and z, with room for the border.
        glm::vec2 hi(0.0f);
        for (const TrackFrame& f : geo.frames()) hi = glm::max(hi, glm::vec2(f.centre.x, f.centre.z));
        for (const TrackGeometry& sc : info->shortcutRoads)
            for (const TrackFrame& f : sc.frames()) hi = glm::max(hi, glm::vec2(f.centre.x, f.centre.z));
        // The margin leaves 100 m between the outermost centre line and the 20 m border zones at
        // the far sides.
        return hi + glm::vec2(120.0f);
    }

    void minimap(const glm::vec2& end) {
        constexpr int kSize = 256;
        engine::Image img(kSize, kSize, {0, 0, 0, 0});
        auto stamp = [&](const TrackGeometry& g, float halfWidth, glm::u8vec4 colour) {
            // Each axis is scaled by itself to fill the square image, so in a world that is not
            // square a round stamp becomes an ellipse.
            const float rx = halfWidth / end.x * kSize, rz = halfWidth / end.y * kSize;
            for (const TrackFrame& f : g.frames()) {
                // The vertical axis is flipped: the largest z lands in row 0.
                const float cx = f.centre.x / end.x * kSize, cy = (1.0f - f.centre.z / end.y) * kSize;
                for (int y = static_cast<int>(cy - rz - 1); y <= static_cast<int>(cy + rz + 1); ++y)
                    for (int x = static_cast<int>(cx - rx - 1); x <= static_cast<int>(cx + rx + 1); ++x) {
                        // The stamp's square may hang over the image's edge; those pixels are
                        // skipped.
                        if (x < 0 || y < 0 || x >= kSize || y >= kSize) continue;
                        // Measured from the pixel's middle. A radius under half a pixel counts as
                        // half, which keeps very narrow roads from shrinking the stamp to nothing.
                        const float dx = (x + 0.5f - cx) / std::max(rx, 0.5f), dy = (y + 0.5f - cy) / std::max(rz, 0.5f);
                        if (dx * dx + dy * dy <= 1.0f) img.setPixel(x, y, colour);
                    }
            }
        };
        for (std::size_t i = 0; i < info->shortcutRoads.size(); ++i)
            stamp(info->shortcutRoads[i], data.shortcuts[i].width * 0.5f + 2.0f, {255, 210, 60, 255});
        // Drawn after the shortcuts, so the main road covers them at the junctions.
        stamp(geo, half + 2.0f, {240, 240, 240, 255});
        info->minimap = img;
        info->minimapTexture = engine::Texture::create(img, "Minimap");
    }
};

} // namespace

TrackBuilder::Built TrackBuilder::build(const TrackData& data) {
    Built out;
    out.root = GameObject::create("Track");
    GameObject* mapObject = child(out.root, "Map");
    out.map = mapObject->addComponent<Map>();
    out.info = mapObject->addComponent<TrackInfo>();
    // A copy, so the info stays usable after the caller's data is gone; in load that data ends
    // with the function.
    out.info->data = data;
    out.info->geometry = TrackGeometry::closedLoop(data.centreline, 3.0f);

    Builder b(data, out.info);
    b.root = out.root;
    b.map = out.map;
    // First of the steps: the extent has to include the shortcuts, and the barriers need them to
    // leave openings.
    b.shortcutRoads();
    const glm::vec2 end = b.extent();
    GameObject* origin = child(out.root, "Origin", glm::vec3(0.0f));
    GameObject* worldEnd = child(out.root, "WorldEnd", glm::vec3(end.x, 0.0f, end.y));
    out.map->origin = &origin->transform();
    out.map->worldEnd = &worldEnd->transform();

    b.road();
    b.ramps();
    b.barriers();
    b.terrain(end);
    // Uses the ramps' flight windows, and supplies path 0 and the waypoint distances that
    // shortcuts and grid read.
    b.mainPath();
    b.shortcuts();
    b.checkPoints();
    b.pickups();
    b.obstacles();
    b.traffic();
    b.fallOut(end);
    b.grid();
    b.cameraPoints();
    b.finishLetters();
    b.scenery(end);
    b.minimap(end);
    return out;
}

Map* TrackBuilder::load(const std::string& mapName) {
    std::string error;
    const std::string file = TrackData::fileFor(mapName);
    auto data = TrackData::load(file, error);
    if (!data) {
        engine::Log::error("track " + mapName + " refused: " + error);
        // Nothing has been built yet at this point, so there is nothing to tear down.
        return nullptr;
    }
    Built built = build(*data);
    // The validator takes a finished map, so the track is built first and judged afterwards.
    const std::vector<std::string> problems = TrackValidator::validate(*built.map);
    if (!problems.empty()) {
        std::string all;
        for (const std::string& p : problems) all += "\n  " + p;
        engine::Log::error("track " + mapName + " refused (" + file + "):" + all);
        // The whole track hangs under this root; the map pointer in built must not be used after
        // this.
        GameObject::destroy(built.root);
        return nullptr;
    }
    return built.map;
}

Map* TrackBuilder::buildScene(const std::string& mapName) {
    Map* map = load(mapName);
    engine::Lighting& light = engine::RenderSettings::lighting();
    // Starts from the defaults, so no light or fog setting of an earlier scene carries over.
    light = engine::Lighting{};
    GameObject* camObject = GameObject::create("Main Camera");
    camObject->setTag("MainCamera");
    auto* cam = camObject->addComponent<engine::Camera>();
    cam->setFarClipPlane(2000.0f);
    // A refused track still leaves a scene with a camera and a plain dark background. The caller
    // gets null and has to check for it.
    if (!map) {
        cam->setBackgroundColor({0.1f, 0.1f, 0.1f, 1});
        return nullptr;
    }
    // build puts the info on the same object as the map, which is why it is found from there.
    const TrackInfo* info = map->getComponent<TrackInfo>();
    const TrackData::Theme& theme = info->data.theme;
    light.sunColor = theme.sun;
    light.ambient = theme.ambient;
    light.fog = true;
    light.fogColor = glm::vec3(theme.sky);
    light.fogStart = 250.0f;
    // Below the far clip distance of 2000, so distant things are lost in the sky's colour before
    // they are cut off.
    light.fogEnd = 1500.0f;
    cam->setBackgroundColor(theme.sky);
    // Behind and above the grid, looking down the start straight.
    const TrackGeometry& g = info->geometry;
    // The camera is 55 m before the line, 29 m behind the rearmost grid row, and aims at the road
    // 25 m past the line.
    const TrackFrame from = g.at(g.length() - 55.0f), to = g.at(25.0f);
    camObject->transform().setPosition(from.centre + glm::vec3(0, 9.0f, 0));
    camObject->transform().lookAt(to.centre);
    return map;
}

} // namespace vantorel
