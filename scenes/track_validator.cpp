/*
 * Measures a built track against the rules of racing and returns the broken ones as readable
 * messages. A single checker holds the map, its track information and the growing error list, and
 * runs its checks one after another, so one call can report many faults. Some checks leave early
 * or skip an item when later steps would need what is missing, often because another check already
 * reports it. Heights are measured by rays against the built colliders, while distances along the
 * lap come from the road geometry. Two public formulas, for flight time and for acceleration
 * distance, supply the limits for jumps and straights.
 */
#include "scenes/track_validator.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include <glm/geometric.hpp>

#include "engine/core/time.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "race/car/car_data.hpp"
#include "race/track/finish_text_controller.hpp"
#include "race/track/ground.hpp"
#include "race/power_ups/item_controller.hpp"
#include "race/track/map.hpp"
#include "race/track/path.hpp"
#include "race/track/obstacle_controller.hpp"
#include "race/track/path_changing_controller.hpp"
#include "race/track/slope_controller.hpp"
#include "race/drivers/vehicle_controller.hpp"
#include "scenes/track_builder.hpp"
#include "scenes/track_info.hpp"

namespace vantorel {
namespace {

using engine::GameObject;

std::string f1(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", static_cast<double>(v));
    return buf;
}

// Waypoints may carry their own reach radius or take the path's default. k must be a valid index.
float radiusOf(const Path& p, int k) {
    const Waypoint& w = p.waypointList[k];
    return w.useDefault ? p.defaultRadius : w.radius;
}

glm::vec2 flat(const glm::vec3& v) { return {v.x, v.z}; }

// The object carries its race behaviour, switched on.
template <class T>
bool behaves(const GameObject* go) {
    // A null object, a missing component and a disabled one all count as not behaving.
    const T* c = go ? go->getComponent<T>() : nullptr;
    return c && c->enabled();
}

// Careers ask for these per race; the track keeps a margin of two.
int obstaclesNeeded(const std::string& map) {
    static const std::map<std::string, int> need = {{"USA", 12},  {"PHILIPPINES", 10}, {"THAILAND", 10},
                                                    {"EGYPT", 8}, {"INDIA", 8},        {"VIET_NAM", 7}};
    auto it = need.find(map);
    // The margin is added here, so USA with 12 needs 14 obstacles on its track; a map outside the
    // table needs none.
    return it == need.end() ? 0 : it->second + 2;
}

// Seconds of flight over two laps, which is how ramps() compares them; 0 means the map makes no
// demand.
float airTimeNeeded(const std::string& map) {
    if (map == "INDIA" || map == "VIET_NAM" || map == "THAILAND") return 5.0f;
    if (map == "EGYPT" || map == "USA") return 3.0f;
    if (map == "PHILIPPINES") return 2.0f;
    return 0.0f;
}

bool needsShortcut(const std::string& map) {
    static const std::set<std::string> maps = {"EGYPT", "VIET_NAM", "THAILAND", "USA", "BRAZIL", "CHINA"};
    return maps.count(map) > 0;
}

// Keeps references only, so the map and its information must outlive the checker. fail() records a
// message and lets the check go on; `return fail(...)` is used where the rest of a check cannot
// work.
struct Checker {
    const Map& map;
    const TrackInfo& info;
    std::vector<std::string> errors;

    void fail(const std::string& e) { errors.push_back(e); }

    // The ray starts half a metre above p, so a point on the surface or slightly under it still
    // hits. Taking that half metre off again gives the true height: a hit at 1.5 m means 1 m above
    // the road, and a point 0.2 m under it reads -0.2. A miss sets the distance to -1, which the
    // callers' lower limits reject. Ramps are on the ground layer too and count as road.
    float roadHeightBelow(const glm::vec3& p, float& distance) {
        engine::RaycastHit hit;
        distance = -1.0f;
        if (!engine::Physics::raycast(p + glm::vec3(0, 0.5f, 0), {0, -1, 0}, hit, 60.0f, 1 << TrackBuilder::kGroundLayer,
                                      engine::QueryTriggerInteraction::Ignore))
            return -1e9f;
        distance = hit.distance - 0.5f;
        return hit.point.y;
    }

    void extent() {
        if (!map.worldEnd) return fail("worldEnd is missing");
        const glm::vec3 end = map.worldEnd->position();
        // Written as a negated comparison so that a NaN coordinate fails as well.
        if (!(end.x > 0.0f && end.z > 0.0f)) return fail("worldEnd must have positive x and z");
        // Height plays no part, and a point exactly on the border counts as inside.
        auto inside = [&](const glm::vec3& p) { return p.x >= 0.0f && p.z >= 0.0f && p.x <= end.x && p.z <= end.z; };
        int outside = 0;
        std::string first;
        // An explicit stack walks the whole hierarchy from the map's topmost parent, so objects
        // beside the map under the same root are tested too.
        std::vector<engine::Transform*> stack{&map.gameObject().transform().root()};
        while (!stack.empty()) {
            engine::Transform* t = stack.back();
            stack.pop_back();
            if (!inside(t->position())) {
                if (outside++ == 0) first = t->gameObject().name();
            }
            for (engine::Transform* c : t->children()) stack.push_back(c);
        }
        // The road adds at most one to the count, however many of its frames lie outside.
        for (const TrackFrame& f : info.geometry.frames())
            if (!inside(f.centre)) {
                if (outside++ == 0) first = "the road";
                break;
            }
        if (outside) fail(std::to_string(outside) + " objects lie outside [0, worldEnd], first " + first);
        constexpr int kRoadPixels = 200;
        int roadPixels = 0;
        // Pixels with any opacity count as road. The outer loop stops once enough are found, after
        // finishing the current row.
        for (int y = 0; y < info.minimap.height() && roadPixels < kRoadPixels; ++y)
            for (int x = 0; x < info.minimap.width(); ++x) roadPixels += info.minimap.pixel(x, y).a > 0;
        if (roadPixels < kRoadPixels) fail("the minimap picture shows no road");
    }

    void mainPath() {
        if (map.path.empty() || !map.path[0]) return fail("no main path");
        const Path& p = *map.path[0];
        const int n = static_cast<int>(p.waypointList.size());
        if (n < 3) return fail("the main path has " + std::to_string(n) + " waypoints; at least 3 are needed");
        // The reach must span half the road plus 3 m: a road 18 m wide needs 12 m, so a car at the
        // edge still reaches the waypoint.
        const float need = info.data.width * 0.5f + 3.0f;
        for (int k = 0; k < n; ++k) {
            const glm::vec3 w = p.waypointList[k].waypointPos;
            if (radiusOf(p, k) < need) fail("waypoint " + std::to_string(k) + " reach radius " + f1(radiusOf(p, k)) + " < " + f1(need));
            // The modulo includes the closing segment from the last waypoint back to waypoint 0.
            if (glm::length(w - p.waypointList[(k + 1) % n].waypointPos) < 0.5f)
                fail("zero-length segment after waypoint " + std::to_string(k));
            float d;
            roadHeightBelow(w, d);
            // A waypoint with no road under it has d = -1 and fails here too.
            if (d < 0.6f || d > 1.5f) fail("waypoint " + std::to_string(k) + " is " + f1(d) + " m above the road, not about 1 m");
        }
        // Jumps: a waypoint before the ramp and one after the landing, none in between.
        for (const auto& r : info.ramps) {
            // Both terms are metres along the lap, so the landing can be compared directly with
            // projected waypoints.
            const float landing = r.lip + landingDistance(r);
            bool before = false, after = false;
            for (int k = 0; k < n; ++k) {
                float s, across;
                info.geometry.project(p.waypointList[k].waypointPos, s, across);
                // A waypoint just behind the start line can project to a small negative distance;
                // adding the lap length places it at the end of the lap.
                if (s < 0) s += info.geometry.length();
                // The take-off side accepts a waypoint up to 25 m before the ramp, the landing
                // side one up to 60 m after touchdown. The half metre margins below keep waypoints
                // sitting right at either end from counting as over the jump.
                if (s > r.start - 25.0f && s <= r.start) before = true;
                if (s >= landing && s < landing + 60.0f) after = true;
                if (s > r.start + 0.5f && s < landing - 0.5f)
                    fail("waypoint " + std::to_string(k) + " lies over the jump at " + f1(r.start) + " m");
            }
            if (!before || !after) fail("the jump at " + f1(r.start) + " m is not bridged by waypoints before and after it");
        }
    }

    // Horizontal speed times flight time at 40 m/s. A lip 2 m high at 8.13 degrees gives about
    // 39.6 m/s for 1.44 s, or roughly 57 m. ramps() uses the same speed for its air time, so both
    // checks assume the same jump.
    static float landingDistance(const TrackInfo::RampInfo& r) {
        constexpr float v = 40.0f;
        return v * std::cos(glm::radians(r.angleDegrees)) * TrackValidator::airTime(v, r.height, r.angleDegrees);
    }

    // The grid stands on the closing segment, from the last waypoint to waypoint 0, so the cars
    // start by driving towards waypoint 0.
    void grid() {
        // Leaving here also protects the fixed indices 0 and 5 used further down.
        if (map.spawnPointsList.size() != Map::NUMBER_SPAWN_POINTS)
            return fail("the grid has " + std::to_string(map.spawnPointsList.size()) + " spawn points, not 6");
        // No message is needed, since mainPath() already reports a path that is too short.
        if (map.path.empty() || map.path[0]->waypointList.size() < 3) return;
        const Path& p = *map.path[0];
        const glm::vec3 w0 = p.waypointList.front().waypointPos, wl = p.waypointList.back().waypointPos;
        const glm::vec2 seg = flat(w0 - wl);
        const float segLen = glm::length(seg);
        const glm::vec2 dir = seg / segLen;
        for (int i = 0; i < Map::NUMBER_SPAWN_POINTS; ++i) {
            engine::Transform* t = map.spawnPointsList[i];
            const glm::vec2 rel = flat(t->position() - wl);
            const float along = glm::dot(rel, dir);
            // The 2D cross product with a unit direction gives the sideways distance from the
            // segment's line; the absolute value treats left and right alike.
            const float across = std::fabs(rel.x * dir.y - rel.y * dir.x);
            if (along < 0.0f || along > segLen) fail("spawn point " + std::to_string(i) + " is not on the closing segment");
            // A dot product of 0.99 allows about 8 degrees of deviation.
            if (glm::dot(glm::normalize(flat(t->forward())), dir) < 0.99f)
                fail("spawn point " + std::to_string(i) + " does not face along the closing segment");
            // One metre is kept in reserve: with a reach of 12 m a spawn point may stand at most
            // 11 m off the line.
            if (across + 1.0f > radiusOf(p, 0)) fail("waypoint 0's reach does not cover spawn point " + std::to_string(i));
        }
        // Fixes the order of the list: index 5 is nearer to waypoint 0 than index 0.
        if (glm::length(flat(map.spawnPointsList[5]->position() - w0)) >= glm::length(flat(map.spawnPointsList[0]->position() - w0)))
            fail("spawn point 5 is not ahead of spawn point 0");
        if (map.cameraPoint.empty()) fail("no fly-by camera point");
        for (engine::Transform* c : map.cameraPoint)
            if (glm::length(flat(c->position() - w0)) > 150.0f) fail("a camera point is far from the finish");
    }

    // Path 0 is the main loop and path i belongs to shortcut i. The gates refer to it by the same
    // number through subPathID, while the authored data for it is at index i - 1.
    void shortcuts() {
        const std::string& name = info.data.map;
        if (needsShortcut(name) && map.path.size() < 2) fail(name + " needs a shortcut");
        std::vector<const PathChangingController*> gates;
        for (GameObject* g : info.gates)
            if (auto* sg = g->getComponent<PathChangingController>()) gates.push_back(sg);
        for (std::size_t i = 1; i < map.path.size(); ++i) {
            const Path& sub = *map.path[i];
            const Path& main = *map.path[0];
            const std::string tag = "shortcut " + std::to_string(i) + ": ";
            if (sub.waypointList.size() < 2) {
                fail(tag + "its sub path has fewer than 2 waypoints");
                continue;
            }
            const PathChangingController* entry = nullptr;
            const PathChangingController* exit = nullptr;
            // If several gates of one kind share a sub path, the last one in the list is the one
            // checked.
            for (const PathChangingController* g : gates)
                if (g->subPathID == static_cast<int>(i)) (g->isEntry() ? entry : exit) = g;
            if (!entry || !exit) {
                fail(tag + "needs an entry and an exit gate");
                continue;
            }
            const int n = static_cast<int>(main.waypointList.size());
            if (entry->inWaypointID <= 0 || entry->outWaypointID >= n)
                fail(tag + "entry gate ids must lie inside the lap (not spanning waypoint 0)");
            // Entry and exit must agree on one waypoint of the main loop, the one where the sub
            // path rejoins it.
            if (exit->inWaypointID != exit->outWaypointID || exit->outWaypointID != entry->outWaypointID)
                fail(tag + "exit gate must have both ids at the rejoining waypoint");
            const glm::vec3 entryPos = entry->transform().position(), exitPos = exit->transform().position();
            if (glm::length(flat(sub.waypointList.front().waypointPos - entryPos)) > 4.0f) fail(tag + "waypoint 0 is not at the entry gate");
            // The clamp keeps the index usable for the checks below even when the ids were just
            // reported as out of range.
            const int rejoin = std::clamp(entry->outWaypointID, 0, n - 1);
            const glm::vec3 last = sub.waypointList.back().waypointPos;
            if (glm::length(last - main.waypointList[rejoin].waypointPos) > 2.0f) fail(tag + "the last waypoint does not meet the main loop");
            const glm::vec3 before = sub.waypointList[sub.waypointList.size() - 2].waypointPos;
            // Two conditions keep the order of events: the gate lies outside the last waypoint's
            // reach, and that waypoint is still ahead of it along the final stretch. Otherwise a
            // car could finish the sub path before touching the gate.
            if (glm::length(flat(exitPos - last)) <= radiusOf(sub, static_cast<int>(sub.waypointList.size()) - 1) ||
                glm::dot(flat(last - exitPos), flat(last - before)) <= 0.0f)
                fail(tag + "the exit gate is not crossed before the last waypoint is reached");
            for (const PathChangingController* g : {entry, exit}) {
                // A car driving through the gate along the shortcut must read as going forwards.
                glm::vec3 way;
                if (!PathChangingController::directionOf(sub, g->isEntry(), way))
                    fail(tag + "the sub path has no direction at a gate");
                else if (glm::dot(glm::normalize(flat(g->transform().forward())), glm::normalize(flat(way))) < 0.5f)
                    fail(tag + "a gate does not face along its sub path");
                const auto* box = g->getComponent<engine::BoxCollider>();
                if (!box || !box->isTrigger()) {
                    fail(tag + "a gate is not a trigger");
                    continue;
                }
                const engine::Bounds b = box->bounds();
                // Half the road plus 1.2 m: on a road 18 m wide a gate corner must stay at least
                // 10.2 m from the centre line, so cars on the main road do not set it off.
                const float limit = info.data.width * 0.5f + 1.2f;
                for (int c = 0; c < 4; ++c) {
                    // The two low bits of c choose the x and z sides, so 0 to 3 visit the four
                    // corners of the ground rectangle.
                    const glm::vec3 corner(c & 1 ? b.max().x : b.min().x, b.center.y, c & 2 ? b.max().z : b.min().z);
                    float s, across;
                    info.geometry.project(corner, s, across);
                    (void)s;
                    if (std::fabs(across) < limit) {
                        fail(tag + "a gate overlaps the main road");
                        break;
                    }
                }
            }
            // A shortcut must save distance.
            float subLength = 0.0f;
            // Written as k + 1 < size because the size is unsigned and subtracting from it could
            // wrap around.
            for (std::size_t k = 0; k + 1 < sub.waypointList.size(); ++k)
                subLength += glm::length(sub.waypointList[k + 1].waypointPos - sub.waypointList[k].waypointPos);
            // Compares with the stretch of the main loop between the entry gate's first waypoint
            // and the rejoining one, which is the part a driver skips.
            const float mainLength = main.getDistance(std::clamp(entry->inWaypointID, 0, n - 1), rejoin, 0);
            if (subLength >= mainLength) fail(tag + "is not shorter than the main loop (" + f1(subLength) + " >= " + f1(mainLength) + " m)");
            // The shortcut's own width counts here, not the main road's: 10 m wide needs a reach
            // of 8 m.
            if (sub.defaultRadius < info.data.shortcuts[i - 1].width * 0.5f + 3.0f) fail(tag + "reach radius too small");
        }
    }

    void checkPoints() {
        if (map.checkPointList.size() < 5) fail("only " + std::to_string(map.checkPointList.size()) + " check points a lap (5 needed)");
        for (GameObject* c : map.checkPointList) {
            const auto* col = c->getComponent<engine::Collider>();
            if (c->layer() != TrackBuilder::kCheckPointLayer || !col || !col->isTrigger())
                fail("check point " + c->name() + " is not a trigger on layer 17");
        }
    }

    // The object's name decides what a pick-up is worth, so a name outside these four is an error
    // and adds nothing to the totals.
    void pickups() {
        int coins = 0, nitro = 0;
        for (GameObject* p : info.pickups) {
            const std::string& n = p->name();
            const auto* col = p->getComponent<engine::Collider>();
            if (!col || !col->isTrigger() || !p->getComponent<engine::MeshRenderer>()) fail("pick-up " + n + " needs a trigger and a renderer");
            if (!behaves<ItemController>(p)) fail("pick-up " + n + " has no pick-up component");
            if (n == "GreenDollar") coins += 50;
            else if (n == "GoldDollar") coins += 100;
            else if (n == "BlueNitro" || n == "RedNitro") ++nitro;
            else fail("pick-up named '" + n + "'");
        }
        // A quick race of two laps must offer 800 coins and 10 nitro pick-ups.
        if (coins * 2 < 800) fail("pick-ups give " + std::to_string(coins) + " coins a lap; 400 needed");
        // Five a lap is the smallest passing number, since the count is doubled for the two laps.
        if (nitro * 2 < 10) fail(std::to_string(nitro) + " nitro pick-ups a lap; 5 needed");
    }

    void obstacles() {
        const int need = obstaclesNeeded(info.data.map);
        if (static_cast<int>(info.obstacles.size()) < need)
            fail(std::to_string(info.obstacles.size()) + " obstacles; " + std::to_string(need) + " needed");
        for (GameObject* o : info.obstacles) {
            auto* body = o->getComponent<engine::Rigidbody>();
            // A body that is kinematic or has no mass would not be knocked away by a car. The
            // remaining checks are skipped for such an obstacle.
            if (o->layer() != TrackBuilder::kObstacleLayer || !body || body->isKinematic() || !(body->mass() > 0.0f)) {
                fail("obstacle " + o->name() + " must be a dynamic body with mass on layer 8");
                continue;
            }
            if (!behaves<ObstacleController>(o)) fail("obstacle " + o->name() + " has no obstacle component");
            const glm::vec3 p = o->transform().position();
            // Anything solid within 0.75 m other than the ground is a conflict. The ground is let
            // through because the obstacle rests on it, and one message per obstacle is enough.
            for (engine::Collider* c : engine::Physics::overlapSphere(p, 0.75f, engine::Physics::AllLayers,
                                                                      engine::QueryTriggerInteraction::Ignore, body))
                if (c->gameObject().layer() != TrackBuilder::kGroundLayer) {
                    fail("obstacle at " + f1(p.x) + "," + f1(p.z) + " touches " + c->gameObject().name());
                    break;
                }
            float d;
            roadHeightBelow(p, d);
            // The obstacle's origin may be up to 0.6 m above the surface; with no ground below, d
            // is -1 and fails.
            if (d < 0.0f || d > 0.6f) fail("obstacle at " + f1(p.x) + "," + f1(p.z) + " does not rest on the ground");
        }
    }

    void ramps() {
        float perLap = 0.0f;
        for (const auto& r : info.ramps) {
            if (!r.ramp || r.ramp->layer() != TrackBuilder::kGroundLayer) fail("a ramp is not on layer 9");
            const auto* trig = r.trigger ? r.trigger->getComponent<engine::Collider>() : nullptr;
            const TrackFrame lip = info.geometry.at(r.lip);
            // The geometry describes the bare road, so the ramp's height is added along the road's
            // own up direction to find the top of the lip.
            const glm::vec3 lipTop = lip.centre + lip.up * r.height;
            // The order matters: the position is read only when trig is set, which also proves
            // that r.trigger is not null.
            if (!trig || !trig->isTrigger() || glm::length(r.trigger->transform().position() - lipTop) > 4.0f)
                fail("the ramp at " + f1(r.start) + " m has no trigger at its lip");
            else if (r.trigger->name() != "SlopeTrigger" || !behaves<SlopeController>(r.trigger))
                fail("the ramp at " + f1(r.start) + " m has no jump trigger component");
            // Past the lip the road falls away: the car really leaves the ground.
            float d;
            // One metre past the lip the ray should find the road, not the ramp. With a 2 m ramp
            // the drop must be at least 1.4 m; the 30 percent slack leaves room for slopes and
            // banking.
            roadHeightBelow(lipTop + lip.forward * 1.0f, d);
            if (d < r.height * 0.7f) fail("the ramp at " + f1(r.start) + " m does not drop away past its lip");
            perLap += TrackValidator::airTime(40.0f, r.height, r.angleDegrees);
        }
        const float need = airTimeNeeded(info.data.map);
        // A map that asks for 5 s needs 2.5 s a lap. Two ramps of 2 m at 8.13 degrees give about
        // 2.9 s a lap and pass.
        if (perLap * 2.0f < need) fail("air time " + f1(perLap * 2.0f) + " s in two laps; " + f1(need) + " s needed");
    }

    void traffic() {
        for (GameObject* v : info.traffic) {
            auto* lane = v->getComponent<VehicleController>();
            auto* box = v->getComponent<engine::BoxCollider>();
            auto* body = v->getComponent<engine::Rigidbody>();
            // The checks below use all of these parts, so a vehicle lacking one is reported once
            // and left.
            if (!lane || !box || !body || lane->wheel.size() != 4) {
                fail("traffic vehicle " + v->name() + " needs a box collider, a body, wheels and a lane");
                continue;
            }
            // The player's car tips it over with a force: it must be a dynamic body.
            if (body->isKinematic() || !(body->mass() > 0.0f)) fail("traffic vehicle " + v->name() + " is not a dynamic body");
            // The main path is refused because traffic has to circle on a loop of its own. The
            // null test comes first, as the later terms read the path.
            if (!lane->path || lane->path == map.path[0] || lane->path->waypointList.size() < 3 ||
                !lane->path->isValidWaypointIndex(lane->currentWaypoint) || !(lane->speed > 0.0f)) {
                fail("traffic vehicle " + v->name() + " has no loop of its own, start or speed");
                continue;
            }
            // It drives a fixed step at a time: a step longer than the reach radius may jump a waypoint.
            const Path& loop = *lane->path;
            // At 10 m/s and a step of 0.02 s a vehicle moves 0.2 m, far less than a reach of
            // several metres; the limit matters for high speeds or tiny radii.
            for (int k = 0; k < static_cast<int>(loop.waypointList.size()); ++k)
                if (lane->speed * engine::Time::fixedDeltaTime() >= radiusOf(loop, k)) {
                    fail("traffic vehicle " + v->name() + " moves further in a step than its waypoints' reach");
                    break;
                }
            // Loop waypoints are expected at half the box height: a box 1.6 m high wants them 0.8
            // m above the road, with 0.6 m allowed either way.
            const float half = box->size().y * 0.5f;
            for (const Waypoint& w : lane->path->waypointList) {
                float d;
                roadHeightBelow(w.waypointPos, d);
                if (std::fabs(d - half) > 0.6f) {
                    fail("traffic loop of " + v->name() + " is not at vehicle height");
                    break;
                }
            }
        }
    }

    // A zone reaching up to a road would put every car driving there back on the track.
    void coversRoad(GameObject& zone, const engine::BoxCollider& box) {
        // Moving the road point into the zone's own axes lets a turned zone be tested as a plain
        // box, with half sizes on each axis.
        const glm::quat toLocal = glm::inverse(zone.transform().rotation());
        const glm::vec3 half = box.size() * 0.5f;
        auto inside = [&](const glm::vec3& roadCentre) {
            // The point is raised 0.3 m above the surface, so a zone lying just below the road
            // passes while one reaching up to the cars is caught.
            const glm::vec3 local = toLocal * (roadCentre + glm::vec3(0.0f, 0.3f, 0.0f) - zone.transform().position()) - box.center();
            return std::fabs(local.x) <= half.x && std::fabs(local.y) <= half.y && std::fabs(local.z) <= half.z;
        };
        // Shortcut roads are tested as well, by their centre line samples; the first one covered
        // ends the test for this zone.
        std::vector<const TrackGeometry*> roads{&info.geometry};
        for (const TrackGeometry& r : info.shortcutRoads) roads.push_back(&r);
        for (const TrackGeometry* road : roads)
            for (const TrackFrame& f : road->frames())
                if (inside(f.centre)) {
                    fail("fall-out zone " + zone.name() + " covers the road at (" + f1(f.centre.x) + ", " + f1(f.centre.z) + ")");
                    return;
                }
    }

    void fallOut() {
        // A missing worldEnd is already reported by extent(); zero merely lets this check go on.
        const glm::vec3 end = map.worldEnd ? map.worldEnd->position() : glm::vec3(0.0f);
        float lowest = 1e9f;
        for (const TrackFrame& f : info.geometry.frames()) lowest = std::min(lowest, f.centre.y);
        bool under = false;
        for (GameObject* g : info.fallOut) {
            const auto* c = g->getComponent<engine::Collider>();
            if (!c || !c->isTrigger()) {
                fail("fall-out zone " + g->name() + " is not a trigger");
                continue;
            }
            if (!behaves<Ground>(g)) fail("fall-out zone " + g->name() + " has no fall-out component");
            // Only box zones are tested against the road; other collider shapes skip this step.
            if (const auto* box = dynamic_cast<const engine::BoxCollider*>(c)) coversRoad(*g, *box);
            const engine::Bounds b = c->bounds();
            // The catching zone must have its top below the lowest point of the main road and span
            // the world from 0 to worldEnd, with 1 m of slack at the borders. One such zone is
            // enough.
            if (b.max().y < lowest && b.min().x <= 1.0f && b.min().z <= 1.0f && b.max().x >= end.x - 1.0f && b.max().z >= end.z - 1.0f)
                under = true;
        }
        if (!under) fail("no fall-out zone under the whole world");
    }

    void finishLetters() {
        if (map.finishTextController.empty()) fail("no finish letters");
        // Without a waypoint the origin stands in for the finish line, so that the distance test
        // below has something to measure from.
        const glm::vec3 w0 = map.path.empty() || map.path[0]->waypointList.empty() ? glm::vec3(0) : map.path[0]->waypointList[0].waypointPos;
        std::vector<engine::Bounds> boxes;
        for (const FinishTextController* letter : map.finishTextController) {
            if (!letter) {
                fail("an empty finish letter entry");
                continue;
            }
            GameObject* l = &letter->gameObject();
            auto* body = l->getComponent<engine::Rigidbody>();
            auto* box = l->getComponent<engine::BoxCollider>();
            if (!body || body->isKinematic() || !box) {
                fail("finish letter " + l->name() + " must be a dynamic body");
                continue;
            }
            if (glm::length(l->transform().position() - w0) > 60.0f) fail("finish letter " + l->name() + " is far from the line");
            boxes.push_back(box->bounds());
        }
        for (std::size_t a = 0; a < boxes.size(); ++a)
            for (std::size_t b = a + 1; b < boxes.size(); ++b) {
                // lo and hi bound the overlap of the two boxes; a gap makes lo larger than hi on
                // some axis. The extra 0.1 m counts near misses as touching: boxes ending at 2.00
                // and starting at 2.05 give 2.05 < 2.10 on that axis.
                const glm::vec3 lo = glm::max(boxes[a].min(), boxes[b].min()), hi = glm::min(boxes[a].max(), boxes[b].max());
                if (lo.x < hi.x + 0.1f && lo.y < hi.y + 0.1f && lo.z < hi.z + 0.1f) fail("finish letters touch each other");
            }
    }

    void lapLength() {
        if (map.path.empty()) return;
        const float len = map.path[0]->getPathLength();
        const std::string& name = info.data.map;
        // The default range holds for maps not named below; the named ones replace both limits.
        float lo = 2000.0f, hi = 4000.0f;
        if (name == "CHINA" || name == "VIET_NAM" || name == "THAILAND" || name == "EGYPT" || name == "USA") lo = 2400.0f, hi = 3200.0f;
        if (name == "INDIA") lo = 5000.0f, hi = 7000.0f;
        if (len < lo || len > hi) fail("lap of " + f1(len) + " m; " + f1(lo) + " to " + f1(hi) + " m wanted");
        if (name == "BRAZIL") {
            // The fastest car (420 km/h, x1.2 on nitro, factor 1.4) from a 200 km/h bend exit.
            const float need = std::max(500.0f, TrackValidator::distanceToReach(200.0f, 460.0f, 420.0f * 1.2f, 1.4f) * 1.5f);
            // Measured on the road geometry rather than between waypoints, so their spacing has no
            // influence.
            const float straight = longestStraight();
            if (straight < need) fail("longest straight " + f1(straight) + " m; " + f1(need) + " m needed for 460 km/h");
        }
    }

    // The fastest car the career fields (about 460 km/h on nitro) turns at most a tenth of the
    // drivers' turn setting in rad/s, so a bend tighter than speed / yaw rate throws it wide.
    void bends() {
        const TrackGeometry& g = info.geometry;
        if (g.frames().empty()) return;
        // 460 km/h is about 127.8 m/s.
        const float fastest = 460.0f / 3.6f;
        const float tightest = fastest / (static_cast<float>(CarData::DRIVER_TURN_SPEED_DEGREE) / 10.0f);
        // Samples every 5 m and stops at the first bend that is too tight, so one message stands
        // for the whole lap. The sign is dropped because left and right bends have the same limit.
        for (float s = 0.0f; s < g.length(); s += 5.0f) {
            const float r = std::fabs(g.radiusAt(s));
            if (r < tightest) return fail("bend of radius " + f1(r) + " m at " + f1(s) + " m; the fastest car needs " + f1(tightest) + " m");
        }
    }

    // Walks two laps so that a straight running across the start line is measured in one piece.
    // The result is capped at one lap, since a run without any bend would otherwise count twice.
    float longestStraight() const {
        const TrackGeometry& g = info.geometry;
        float best = 0.0f, run = 0.0f;
        const float step = 5.0f;
        for (float s = 0.0f; s < 2.0f * g.length(); s += step) {
            // With 15 m on either side, a radius above 1500 m means less than 0.02 rad of turn
            // over 30 m. A single sample below that ends the run.
            if (std::fabs(g.radiusAt(s, 15.0f)) > 1500.0f) run += step;
            else run = 0.0f;
            best = std::max(best, std::min(run, g.length()));
        }
        return best;
    }
};

} // namespace

// The positive root of the fall equation from the lip down to a road lying rampHeight lower. At 40
// m/s, 2 m and 8.13 degrees the upward speed is 5.66 m/s and the flight lasts about 1.44 s; with a
// flat lip the same height gives 0.64 s.
float TrackValidator::airTime(float speed, float rampHeight, float rampAngleDegrees) {
    constexpr float g = 9.81f;
    const float vy = speed * std::sin(glm::radians(rampAngleDegrees));
    return (vy + std::sqrt(vy * vy + 2.0f * g * rampHeight)) / g;
}

// Simulates step by step and returns metres, or 1e9 when the target speed cannot be reached, so
// that any comparison with a real straight fails. A start at or above the target returns 0.
float TrackValidator::distanceToReach(float fromKmh, float toKmh, float topSpeedKmh, float accelerationFactor) {
    // Thrust base from the five gears (T^2 / 16 / 0.7626953125 per kg, scaled by the step) and the
    // forward drag of the vehicle model (v^2 per kg, scaled by the step), at the 0.02 s step.
    constexpr float dt = 0.02f;
    const float base = topSpeedKmh * topSpeedKmh / 16.0f / 0.7626953125f;
    float v = fromKmh / 3.6f, x = 0.0f;
    const float target = toKmh / 3.6f, cap = topSpeedKmh / 3.6f;
    // The step limit guarantees an end even if the speed only creeps towards the target; it equals
    // 2000 s of driving.
    for (int i = 0; i < 100000 && v < target; ++i) {
        const float a = dt * (base * accelerationFactor - v * v);
        // Drag has caught up with thrust, so the speed can rise no further.
        if (a <= 0.0f) return 1.0e9f;
        v = std::min(cap, v + a * dt);
        x += v * dt;
        // The top speed lies below the target, so further steps would change nothing.
        if (v >= cap && cap < target) return 1.0e9f;
    }
    return x;
}

// An empty result means the track passed. The messages follow the order of the calls below, and a
// map without track information yields just one message, because nothing else can be checked.
std::vector<std::string> TrackValidator::validate(const Map& map) {
    const TrackInfo* info = map.getComponent<TrackInfo>();
    if (!info) return {"the map has no track information"};
    Checker c{map, *info, {}};
    c.extent();
    c.mainPath();
    c.grid();
    c.shortcuts();
    c.checkPoints();
    c.pickups();
    c.obstacles();
    c.ramps();
    c.traffic();
    c.fallOut();
    c.finishLetters();
    c.lapLength();
    c.bends();
    return c.errors;
}

} // namespace vantorel
