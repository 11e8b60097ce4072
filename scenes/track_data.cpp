/*
 * Turns a track's JSON text into a TrackData and works out where a map's text is kept. load()
 * reads a whole file and hands it to parse(), which fills the fields one by one, keeping the
 * struct's defaults where an optional key is absent. Failure takes a single form: a missing
 * required key, a wrong type or too few array elements makes the JSON library throw, and parse()
 * turns that into an error text and an empty optional. A caller therefore gets a complete track or
 * none.
 */
#include "scenes/track_data.hpp"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/asset_folder.hpp"

namespace vantorel {
namespace {

using nlohmann::json;

// Takes three or four numbers; with three the alpha is 1, so [0.2, 0.3, 0.4] comes out opaque. A
// shorter array throws.
glm::vec4 colour(const json& j, const char* key, glm::vec4 fallback) {
    if (!j.contains(key)) return fallback;
    const auto& a = j.at(key);
    return {a.at(0).get<float>(), a.at(1).get<float>(), a.at(2).get<float>(), a.size() > 3 ? a.at(3).get<float>() : 1.0f};
}

glm::vec3 colour3(const json& j, const char* key, glm::vec3 fallback) {
    if (!j.contains(key)) return fallback;
    const auto& a = j.at(key);
    return {a.at(0).get<float>(), a.at(1).get<float>(), a.at(2).get<float>()};
}

// A missing list gives an empty one, but an entry without `at` throws and so fails the whole
// document.
std::vector<TrackData::Placed> placed(const json& j, const char* key) {
    std::vector<TrackData::Placed> out;
    if (!j.contains(key)) return out;
    for (const auto& p : j.at(key))
        out.push_back({p.at("at").get<float>(), p.value("offset", 0.0f), p.value("name", std::string())});
    return out;
}

} // namespace

std::optional<TrackData> TrackData::parse(const std::string& text, std::string& error) {
    try {
        const json j = json::parse(text);
        TrackData t;
        t.map = j.at("map").get<std::string>();
        t.scene = j.at("scene").get<std::string>();
        if (j.contains("theme")) {
            const json& th = j.at("theme");
            t.theme.scenery = th.value("scenery", std::string());
            t.theme.ground = colour(th, "ground", t.theme.ground);
            t.theme.road = colour(th, "road", t.theme.road);
            t.theme.kerb = colour(th, "kerb", t.theme.kerb);
            t.theme.barrier = colour(th, "barrier", t.theme.barrier);
            t.theme.sky = colour(th, "sky", t.theme.sky);
            t.theme.sun = colour3(th, "sun", t.theme.sun);
            t.theme.ambient = colour3(th, "ambient", t.theme.ambient);
        }
        t.width = j.value("width", t.width);
        // Order in the file is x, z, height, bank, and the last two may be left out for flat road.
        for (const auto& p : j.at("centreline"))
            t.centreline.push_back({p.at(0).get<float>(), p.at(1).get<float>(), p.size() > 2 ? p.at(2).get<float>() : 0.0f,
                                    p.size() > 3 ? p.at(3).get<float>() : 0.0f});
        t.waypointSpacing = j.value("waypointSpacing", t.waypointSpacing);
        if (j.contains("ramps"))
            for (const auto& r : j.at("ramps"))
                t.ramps.push_back({r.at("at").get<float>(), r.value("length", 14.0f), r.value("height", 2.0f),
                                   r.value("width", 10.0f)});
        if (j.contains("shortcuts"))
            for (const auto& s : j.at("shortcuts")) {
                Shortcut sc{s.at("from").get<float>(), s.at("to").get<float>(), {}, s.value("width", 10.0f)};
                // Kept in file order, so the vector's y holds the ground z and its z holds the
                // height; swap them before using it as a world position.
                for (const auto& v : s.value("via", json::array()))
                    sc.via.push_back({v.at(0).get<float>(), v.at(1).get<float>(), v.size() > 2 ? v.at(2).get<float>() : 0.0f});
                t.shortcuts.push_back(sc);
            }
        if (j.contains("checkPoints")) t.checkPoints = j.at("checkPoints").get<std::vector<float>>();
        t.pickups = placed(j, "pickups");
        t.obstacles = placed(j, "obstacles");
        if (j.contains("traffic"))
            for (const auto& v : j.at("traffic"))
                t.traffic.push_back({v.at("at").get<float>(), v.value("offset", 5.0f), v.value("speed", 10.0f),
                                     v.value("bus", false), v.value("reverse", false)});
        if (j.contains("scenery")) {
            t.sceneryCount = j.at("scenery").value("count", t.sceneryCount);
            t.scenerySeed = j.at("scenery").value("seed", t.scenerySeed);
        }
        if (t.centreline.size() < 4) {
            error = "a centreline needs at least 4 points";
            return std::nullopt;
        }
        return t;
    } catch (const std::exception& e) {
        // A half-filled track is dropped with the scope; error is written on failure and left
        // alone on success.
        error = e.what();
        return std::nullopt;
    }
}

std::optional<TrackData> TrackData::load(const std::string& file, std::string& error) {
    std::ifstream in(file);
    if (!in) {
        error = "cannot read " + file;
        return std::nullopt;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    return parse(ss.str(), error);
}

std::string TrackData::directory() {
    return engine::AssetFolder::path("tracks").string();
}

std::string TrackData::fileFor(const std::string& mapName) {
    std::string lower = mapName;
    // The lambda takes unsigned char because tolower is undefined for negative char values.
    // "EGYPT" ends as egypt.json in the tracks folder.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return directory() + "/" + lower + ".json";
}

} // namespace vantorel
