#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/prefs/sqlite_preference_store.hpp"
#include "engine/render/image.hpp"
#include "tests/support/temp_folder.hpp"

namespace {

// Mean absolute difference per channel, 0..255.
double difference(const engine::Image& a, const engine::Image& b) {
    double sum = 0.0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const auto p = a.pixel(x, y), q = b.pixel(x, y);
            sum += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b);
        }
    return sum / (3.0 * a.width() * a.height());
}

int brightness(const engine::Image& img, int x, int y) {
    const auto p = img.pixel(x, y);
    return (p.r + p.g + p.b) / 3;
}

std::size_t count(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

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
// stored, the resume, the finish, the standings, the statistics and Continue to the main menu.
TEST_F(HudFlowTest, AScriptedRaceGoesFromTheCountDownThroughThePauseAndTheResultsToTheMainMenu) {
    auto p = race("CLASSIC",
                  "200 tap 20 12\n"   // the pause button
                  "215 tap 680 350\n" // touch steering
                  "225 tap 100 434\n" // resume
                  "2600 tap 700 445\n" // the standings' Continue
                  "2700 tap 650 445\n", // the statistics' Continue
                  {{30, "countdown"}, {150, "tilt"}, {220, "pause"}, {260, "touch"}, {2590, "standings"},
                   {2690, "statistics"}, {2800, "past the race"}});
    // Pictures count the race scene's frames: the last one, asked for after Continue has left
    // the race, is never taken, and the run ends on the main menu.
    EXPECT_EQ(count(log, "scene: MainMenu"), 1u) << log;
    EXPECT_NE(status, 0);
    ASSERT_EQ(p.size(), 6u) << log;
    // The pause screen's light header, and the standings' dark frame, stand where the race was.
    EXPECT_GT(brightness(p.at("pause"), 400, 13), 150);
    EXPECT_LT(brightness(p.at("standings"), 100, 300), 60);
    EXPECT_LT(brightness(p.at("statistics"), 100, 300), 60);
    // Every screen its own picture.
    const char* names[] = {"countdown", "tilt", "pause", "standings", "statistics"};
    for (std::size_t a = 0; a < std::size(names); ++a)
        for (std::size_t b = a + 1; b < std::size(names); ++b)
            EXPECT_GT(difference(p.at(names[a]), p.at(names[b])), 4.0) << names[a] << " and " << names[b];
    engine::SqlitePreferenceStore store(folder / "data" / "prefs.sqlite");
    EXPECT_EQ(store.getString("controllerTilt"), "0") << "the pause screen's choice is kept";
}

// Restart on the statistics screen goes through "Loading" into the same race; a time trial ends
// on its own result screen.
TEST_F(HudFlowTest, RestartRunsTheSameRaceAgainThroughLoading) {
    auto p = race("TIME_TRIAL", "2600 tap 700 445\n2700 tap 150 445\n",
                  {{2590, "trial"}, {2690, "statistics"}, {2850, "again"}});
    EXPECT_EQ(status, 0) << log;
    ASSERT_EQ(p.size(), 3u);
    EXPECT_EQ(count(log, "scene: Loading"), 2u);
    EXPECT_EQ(count(log, "scene: Map_1_Egypt"), 2u);
    EXPECT_EQ(count(log, "scene: MainMenu"), 0u);
    EXPECT_LT(brightness(p.at("trial"), 100, 300), 60);
    EXPECT_GT(difference(p.at("trial"), p.at("statistics")), 4.0);
    EXPECT_GT(difference(p.at("statistics"), p.at("again")), 20.0) << "the race again, not a result screen";
}
