#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/prefs/sqlite_preference_store.hpp"
#include "engine/render/image.hpp"
#include "tests/support/picture_measures.hpp"
#include "tests/support/temp_folder.hpp"

namespace {

using engine::testing::difference;
using engine::testing::brightness;

// One race from the command line with a script of taps and pictures of frames.
class HudFlowTest : public ::testing::Test {
protected:
    std::map<std::string, engine::Image> race(const std::string& mode, const std::string& script,
                                              const std::vector<std::pair<int, std::string>>& shots) {
        const auto input = folder / "input.txt";
        std::ofstream(input) << script;
        std::string command = std::string(VANTOREL_BINARY) + " race --map EGYPT --mode " + mode +
                              " --laps 1 --seed 7 --input '" + input.string() + "' --data-dir '" +
                              (folder / "data").string() + "'";
        for (const auto& [frame, name] : shots)
            command += " --shot " + std::to_string(frame) + ":'" + (folder / (name + ".png")).string() + "'";
        command += " > '" + (folder / "log.txt").string() + "' 2>&1";
        status = std::system(command.c_str());
        log = engine::testing::readFile(folder / "log.txt");
        std::map<std::string, engine::Image> pictures;
        for (const auto& [frame, name] : shots) {
            auto img = engine::Image::loadPng((folder / (name + ".png")).string());
            if (img) pictures.emplace(name, *img);
        }
        return pictures;
    }

    engine::testing::TempFolder folder;
    std::string log;
    int status = -1;
};

} // namespace

// Needs an X server (xvfb-run). Count-down, the running HUD, a pause whose steering choice is
// stored, and the resume. (The result screens, Continue and Restart are pictured and pressed in
// the HUD's own tests; a whole race here would take minutes on a loaded machine.)
TEST_F(HudFlowTest, AScriptedRaceGoesFromTheCountDownThroughAPauseBackToTheRace) {
    auto p = race("CLASSIC",
                  "110 tap 20 12\n"   // the pause button
                  "125 tap 680 350\n" // touch steering
                  "135 tap 100 434\n", // resume
                  {{30, "countdown"}, {100, "tilt"}, {130, "pause"}, {160, "touch"}});
    EXPECT_EQ(status, 0) << log;
    ASSERT_EQ(p.size(), 4u) << log;
    // The pause screen's light header stands where the race was.
    EXPECT_GT(brightness(p.at("pause"), 400, 13), 150);
    EXPECT_LT(brightness(p.at("tilt"), 400, 13), 150);
    const char* names[] = {"countdown", "tilt", "pause", "touch"};
    for (std::size_t a = 0; a < std::size(names); ++a)
        for (std::size_t b = a + 1; b < std::size(names); ++b)
            EXPECT_GT(difference(p.at(names[a]), p.at(names[b])), 4.0) << names[a] << " and " << names[b];
    engine::SqlitePreferenceStore store(folder / "data" / "prefs.sqlite");
    EXPECT_EQ(store.getString("controllerTilt"), "0") << "the pause screen's choice is kept";
}
