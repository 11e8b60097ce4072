/*
 * Starts from the Egypt track, breaks it in one way at a time and checks that the complaint names
 * that break. The first test stays in memory: it loads good data, may spoil it, builds the track,
 * may spoil the built objects, then searches the validator's text. The second goes through files:
 * it writes spoiled tracks into a temporary tree, points VANTOREL_SOURCE_DIR at it and checks that
 * TrackBuilder::load returns null. Built objects live in an engine-wide list, so the fixture's
 * reset separates one build from the next.
 */
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "race/track/finish_text_controller.hpp"
#include "race/power_ups/item_controller.hpp"
#include "race/track/slope_controller.hpp"
#include "race/track/map.hpp"
#include "engine/physics/rigidbody.hpp"
#include "race/track/path.hpp"
#include "race/drivers/vehicle_controller.hpp"
#include "scenes/track_builder.hpp"
#include "scenes/track_info.hpp"
#include "scenes/track_validator.hpp"
#include "track_fixture.hpp"

using namespace vantorel;

namespace {

// Reads the file anew on each call, so a case can spoil its copy without touching the next one's.
TrackData egypt() {
    std::string error;
    auto data = TrackData::load(TrackData::fileFor("EGYPT"), error);
    EXPECT_TRUE(data) << error;
    return *data;
}

// Puts one problem on each line, so a single find can search them all and a failure prints as a
// readable list.
std::string joined(const std::vector<std::string>& v) {
    std::string all;
    for (const auto& s : v) all += s + "\n";
    return all;
}

} // namespace

// A suite name of its own keeps these tests out of the per-map instantiation of TrackTest. They
// are plain TEST_F tests without a parameter, so they must not call GetParam.
class BrokenTrackTest : public TrackTest {};

// Table-driven: a new validator rule is covered by adding a row with one break and a distinctive
// part of its message.
TEST_F(BrokenTrackTest, EachBrokenRuleIsReported) {
    // A row sets breakData for faults that can be written in the track data, or breakBuilt for
    // faults that only exist once the objects stand. The one left as nullptr becomes an empty
    // std::function and is skipped. The message is a fragment, so the rest of the validator's
    // wording may change freely.
    struct Case {
        const char* what;
        std::function<void(TrackData&)> breakData;
        std::function<void(TrackBuilder::Built&)> breakBuilt;
        const char* message;
    };
    // The scaling rows keep the track's shape and change its size. At 0.12 a bend of radius 100
    // shrinks to 12, too tight for the fastest car, while 1.6 stretches every straight and bend
    // until the lap length itself is refused.
    const Case cases[] = {
        {"three check points", [](TrackData& d) { d.checkPoints.resize(3); }, nullptr, "check points a lap"},
        {"few obstacles", [](TrackData& d) { d.obstacles.resize(4); }, nullptr, "obstacles; 10 needed"},
        {"no ramps", [](TrackData& d) { d.ramps.clear(); }, nullptr, "air time"},
        {"no shortcut", [](TrackData& d) { d.shortcuts.clear(); }, nullptr, "EGYPT needs a shortcut"},
        {"long way round", [](TrackData& d) { d.shortcuts[0].via = {{2000, 0.3f, 100}, {2000, 0.3f, 900}}; }, nullptr, "not shorter"},
        {"unknown pick-up", [](TrackData& d) { d.pickups[0].name = "PurpleNitro"; }, nullptr, "pick-up named 'PurpleNitro'"},
        {"few pick-ups", [](TrackData& d) { d.pickups.resize(2); }, nullptr, "coins a lap"},
        {"two waypoints", nullptr, [](TrackBuilder::Built& b) { b.map->path[0]->waypointList.resize(2); }, "at least 3 are needed"},
        {"hairpin", [](TrackData& d) { for (auto& p : d.centreline) p.x *= 0.12f, p.z *= 0.12f; }, nullptr, "the fastest car needs"},
        {"lap too long", [](TrackData& d) { for (auto& p : d.centreline) p.x *= 1.6f, p.z *= 1.6f; }, nullptr, "lap of"},
        {"stacked obstacles", [](TrackData& d) { d.obstacles[1] = d.obstacles[0]; }, nullptr, "touches Obstacle"},
        {"small reach", nullptr, [](TrackBuilder::Built& b) { b.map->path[0]->defaultRadius = 6.0f; }, "reach radius 6.0 < 12.0"},
        {"turned grid", nullptr,
         [](TrackBuilder::Built& b) { b.map->spawnPointsList[2]->rotate({0, 1, 0}, 30.0f); }, "spawn point 2 does not face"},
        {"no camera point", nullptr, [](TrackBuilder::Built& b) { b.map->cameraPoint.clear(); }, "no fly-by camera point"},
        {"letters touch", nullptr,
         [](TrackBuilder::Built& b) {
             // Sets the second letter half a unit from the first along x, close enough for the two
             // to overlap.
             auto& letters = b.map->finishTextController;
             letters[1]->transform().setPosition(letters[0]->transform().position() + glm::vec3(0.5f, 0, 0));
         },
         "finish letters touch"},
        {"gate turned round", nullptr,
         [](TrackBuilder::Built& b) { b.info->gates[0]->transform().rotate({0, 1, 0}, 180.0f); }, "a gate does not face along its sub path"},
        {"traffic too fast", nullptr,
         [](TrackBuilder::Built& b) { b.info->traffic[0]->getComponent<VehicleController>()->speed = 400.0f; },
         "moves further in a step than its waypoints' reach"},
        {"kinematic traffic", nullptr,
         [](TrackBuilder::Built& b) { b.info->traffic[0]->getComponent<engine::Rigidbody>()->setIsKinematic(true); },
         "is not a dynamic body"},
        {"pick-up without behaviour", nullptr,
         [](TrackBuilder::Built& b) { b.info->pickups[0]->getComponent<ItemController>()->setEnabled(false); },
         "has no pick-up component"},
        {"ramp without behaviour", nullptr,
         [](TrackBuilder::Built& b) { b.info->ramps[0].trigger->getComponent<SlopeController>()->setEnabled(false); },
         "has no jump trigger component"},
        {"fall-out zone on the road", nullptr,
         [](TrackBuilder::Built& b) {
             // The centre of the first road frame is certainly on the road, so the zone moved
             // there has to cover it.
             const glm::vec3 road = b.info->geometry.frames()[0].centre;
             b.info->fallOut[0]->transform().setPosition(road);
         },
         "fall-out zone FallOut covers the road at"},
        {"object beyond the world", nullptr,
         [](TrackBuilder::Built&) { engine::GameObject::find("Pyramid")->transform().setPosition({-5, 0, 10}); },
         "outside [0, worldEnd], first Pyramid"},
    };
    // The order is fixed: clear the engine, spoil the data, build, spoil the objects, validate.
    // Without the reset, objects of the previous case would still stand, and a search by name such
    // as the one for Pyramid could find an old one.
    for (const Case& c : cases) {
        reset();
        TrackData d = egypt();
        if (c.breakData) c.breakData(d);
        TrackBuilder::Built built = TrackBuilder::build(d);
        if (c.breakBuilt) c.breakBuilt(built);
        const std::string problems = joined(TrackValidator::validate(*built.map));
        // One break may upset several rules, so the expected fragment only has to be among the
        // problems; further ones do not fail the case. The whole list is printed when it is
        // absent.
        EXPECT_NE(problems.find(c.message), std::string::npos) << c.what << ":\n" << problems;
    }
}

TEST_F(BrokenTrackTest, LoadRefusesABrokenOrMissingTrackWithAClearLogAndLeavesNothing) {
    namespace fs = std::filesystem;
    // The assets/tracks folders below it give the temporary tree the layout in which the loader
    // finds egypt.json and india.json.
    const fs::path dir = fs::temp_directory_path() / "vantorel_broken_track";
    fs::create_directories(dir / "assets" / "tracks");
    TrackData d = egypt();
    // The good file has to be read before VANTOREL_SOURCE_DIR is changed further down, while
    // fileFor still leads to the real track.
    std::ifstream in(TrackData::fileFor("EGYPT"));
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The same track with its check points cut to two.
    const auto at = text.find("\"checkPoints\"");
    ASSERT_NE(at, std::string::npos);
    // The first closing bracket after the key ends the list, which holds as long as the check
    // points are a flat array of numbers.
    const auto close = text.find(']', at);
    // The count includes the bracket itself: with the key at 100 and the bracket at 130, 31
    // characters are replaced. The rest of the file stays as it was, so the refusal comes from the
    // check points alone.
    text.replace(at, close - at + 1, "\"checkPoints\": [0.2, 0.6]");
    // The unnamed stream closes at the end of the statement, so the text is on disk before the
    // loader reads it.
    std::ofstream(dir / "assets" / "tracks" / "egypt.json") << text;
    std::ofstream(dir / "assets" / "tracks" / "india.json") << "{ not json";

    const char* old = std::getenv("VANTOREL_SOURCE_DIR");
    // Copied into a string because setenv may invalidate the pointer that getenv returned.
    const std::string saved = old ? old : "";
    setenv("VANTOREL_SOURCE_DIR", dir.c_str(), 1);
    engine::LogCapture log;
    // Counted before the first load, so whatever a refused track leaves behind shows up as a
    // difference at the end.
    const std::size_t before = engine::GameObject::all().size();
    // Three kinds of failure follow: EGYPT parses but breaks a rule, INDIA is not JSON, and
    // NOWHERE has no file at all. Each must give null and a log line of its own.
    EXPECT_EQ(TrackBuilder::load("EGYPT"), nullptr);
    EXPECT_TRUE(log.contains("track EGYPT refused"));
    EXPECT_TRUE(log.contains("only 2 check points a lap"));
    EXPECT_EQ(TrackBuilder::load("INDIA"), nullptr);
    EXPECT_TRUE(log.contains("track INDIA refused"));
    EXPECT_EQ(TrackBuilder::load("NOWHERE"), nullptr);
    EXPECT_TRUE(log.contains("cannot read"));
    engine::Engine::runFrame(0.02f); // the refused track is gone at the end of the frame
    EXPECT_EQ(engine::GameObject::all().size(), before);
    setenv("VANTOREL_SOURCE_DIR", saved.c_str(), 1);
    fs::remove_all(dir);
}
