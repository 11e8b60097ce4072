#include <cmath>
#include <cstdlib>
#include <fstream>
#include <future>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <sys/wait.h>

#include <gtest/gtest.h>

#include "engine/prefs/sqlite_preference_store.hpp"
#include "engine/render/image.hpp"
#include "tests/support/picture_measures.hpp"
#include "tests/support/temp_folder.hpp"

namespace {

using engine::testing::difference;
using engine::testing::brightness;
using engine::testing::colourCount;

} // namespace

// Needs an X server (xvfb-run). Frame 30 is in the count-down with the field on the grid;
// by frame 150 the cars have been released and the chase camera has followed the player away.
TEST(RaceDisplay, ARaceReachedThroughLoadingMovesOffTheGridAfterTheCountDown) {
    engine::testing::TempFolder folder;
    const auto early = folder / "frame30.png", late = folder / "frame150.png";
    const std::string command = std::string(VANTOREL_BINARY) + " race --map EGYPT --mode CLASSIC --seed 7 --shot 30:'" +
                                early.string() + "' --shot 150:'" + late.string() + "' --data-dir '" +
                                (folder / "data").string() + "' > '" + (folder / "log.txt").string() + "' 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << engine::testing::readFile(folder / "log.txt");
    const auto a = engine::Image::loadPng(early.string());
    const auto b = engine::Image::loadPng(late.string());
    ASSERT_TRUE(a && b);
    ASSERT_EQ(a->width(), b->width());
    ASSERT_EQ(a->height(), b->height());
    EXPECT_GT(colourCount(*a), 200u);
    EXPECT_GT(colourCount(*b), 200u);
    // The same race two seconds after the release: another picture, not the grid again.
    // (Two count-down frames differ by about 13 as the camera settles; these by about 32.)
    EXPECT_GT(difference(*a, *b), 22.0);
}

namespace {

// One `race --window` run with a script and pictures, in its own data folder.
struct WindowRun {
    WindowRun(std::string n, std::string o, std::string s = {}, std::set<long long> f = {})
        : name(std::move(n)), options(std::move(o)), script(std::move(s)), shots(std::move(f)) {}
    std::string name;
    std::string options;
    std::string script;
    std::set<long long> shots; // race frames
    int status = -1;
    std::string log;

    std::filesystem::path picture(const engine::testing::TempFolder& folder, long long frame) const {
        return folder / (name + "_" + std::to_string(frame) + ".png");
    }
    void run(const engine::testing::TempFolder& folder) {
        const auto input = folder / (name + ".txt");
        std::ofstream(input) << script;
        std::string command = "VANTOREL_WINDOW_WIDTH=800 VANTOREL_WINDOW_HEIGHT=480 " + std::string(VANTOREL_BINARY) +
                              " race --window --map EGYPT --seed 7 " + options + " --input '" + input.string() +
                              "' --data-dir '" + (folder / name).string() + "'";
        for (long long f : shots) command += " --shot " + std::to_string(f) + ":'" + picture(folder, f).string() + "'";
        command += " > '" + (folder / (name + ".out")).string() + "' 2> '" + (folder / (name + ".log")).string() + "'";
        status = std::system(command.c_str());
        log = engine::testing::readFile(folder / (name + ".log"));
    }
    std::optional<engine::Image> image(const engine::testing::TempFolder& folder, long long frame) const {
        return engine::Image::loadPng(picture(folder, frame).string());
    }
    // The race frames at which the log says the race reached what (a state or a result screen).
    std::vector<long long> framesOf(const std::string& what) const {
        std::vector<long long> out;
        const std::regex line("race frame ([0-9]+): " + what + "\\n");
        for (std::sregex_iterator it(log.begin(), log.end(), line), end; it != end; ++it) out.push_back(std::stoll((*it)[1]));
        return out;
    }
    // The scenes in the order they were entered.
    std::vector<std::string> scenes() const {
        std::vector<std::string> out;
        const std::regex line("scene: ([A-Za-z0-9_]+)");
        for (std::sregex_iterator it(log.begin(), log.end(), line), end; it != end; ++it) out.push_back((*it)[1]);
        return out;
    }
};

// The input script counts frames from the run's first frame; pictures from the race scene's, four
// frames of "Loading" later (checked against the log).
constexpr long long kLoading = 4;

// The span of run frames the races are expected to end in (they end near 1850).
constexpr long long kFirstTap = 1500, kLastTap = 2300;

// Taps on the result screens' buttons every 60 frames over that span (a tap meets nothing while
// the car drives itself), a picture the frame before each. kinds: the taps of each period, at 0,
// 20 and 40 frames into it.
void tapThroughResults(WindowRun& run, const std::vector<std::string>& kinds) {
    for (long long t = kFirstTap; t <= kLastTap; t += 60)
        for (std::size_t k = 0; k < kinds.size(); ++k) {
            run.script += std::to_string(t + 20 * static_cast<long long>(k)) + " tap " + kinds[k] + "\n";
            run.shots.insert(t + 20 * static_cast<long long>(k) - kLoading - 1);
        }
}

// The first picture taken after frame `after` and before frame `before`, if any.
std::optional<long long> shotBetween(const WindowRun& run, long long after, long long before) {
    const auto it = run.shots.upper_bound(after);
    if (it == run.shots.end() || *it >= before) return std::nullopt;
    return *it;
}

} // namespace

// Needs an X server (xvfb-run). Three scripted races in the window at once: the player's own
// steering through the count-down, a pause that switches to touch steering and the resume; a
// race with the same pause that finishes and goes through both result screens to the main menu;
// a time trial that is restarted through "Loading".
TEST(RaceDisplay, AScriptedRaceInTheWindowGoesThroughThePauseAndTheResultsIntoTheGame) {
    engine::testing::TempFolder folder;
    // The pause button, touch steering on the pause screen, resume.
    const std::string pause = "110 tap 20 12\n125 tap 680 350\n135 tap 100 434\n";
    WindowRun steer{"steer", "--mode CLASSIC --laps 1 --cars 2 --frames 200", pause, {30, 100, 125, 180}};
    WindowRun classic{"classic", "--mode CLASSIC --laps 1 --cars 2 --auto-steer --frames 2450 --json", pause};
    tapThroughResults(classic, {"700 445"});
    // Every tenth frame too, so that one falls in the half second after the finish where the
    // HUD draws nothing: the bare track.
    for (long long f = kFirstTap; f <= kLastTap; f += 10) classic.shots.insert(f);
    WindowRun trial{"trial", "--mode TIME_TRIAL --laps 1 --auto-steer --frames 2450"};
    tapThroughResults(trial, {"700 445", "150 445", "150 445"});
    {
        std::vector<std::future<void>> runs;
        for (WindowRun* r : {&steer, &classic, &trial}) runs.push_back(std::async(std::launch::async, [r, &folder] { r->run(folder); }));
    }
    for (const WindowRun* r : {&steer, &classic, &trial})
        ASSERT_NE(r->log.find("run frame " + std::to_string(kLoading + 1) + ", race frame 1: START"), std::string::npos) << r->log;

    // Player steering: the pause's choice of touch steering is stored, and the race goes on.
    EXPECT_EQ(WEXITSTATUS(steer.status), 1) << "no race ended within 200 frames";
    EXPECT_EQ(steer.framesOf("PAUSE").size(), 1u) << steer.log;
    EXPECT_EQ(steer.framesOf("RUNNING").size(), 2u) << steer.log;
    for (const char* run : {"steer", "classic"}) {
        engine::SqlitePreferenceStore store(folder / run / "prefs.sqlite");
        EXPECT_EQ(store.getString("controllerTilt"), "0") << run;
    }

    // The race that finishes: standings, statistics, then the main menu.
    EXPECT_EQ(WEXITSTATUS(classic.status), 0) << classic.log;
    EXPECT_EQ(classic.scenes(), (std::vector<std::string>{"Loading", "Map_1_Egypt", "MainMenu"})) << classic.log;
    EXPECT_EQ(classic.framesOf("PAUSE").size(), 1u) << classic.log;
    const auto finish = classic.framesOf("PRE_GAME_OVER"), standings = classic.framesOf("standings"),
               statistics = classic.framesOf("statistics");
    ASSERT_EQ(finish.size(), 1u) << classic.log;
    ASSERT_GT(finish[0], kFirstTap) << "the race ended before the taps' span";
    ASSERT_LT(finish[0], kLastTap - 100) << "the race ended too late for the taps' span";
    ASSERT_EQ(standings.size(), 1u) << classic.log;
    ASSERT_EQ(statistics.size(), 1u) << classic.log;
    const std::string out = engine::testing::readFile(folder / "classic.out");
    EXPECT_NE(out.find("\"finished\":true"), std::string::npos) << out;
    EXPECT_NE(out.find("\"laps\":1,\"seed\":7,\"cars\":2"), std::string::npos) << out;

    // The time trial: its result, then Restart back through "Loading" into the same race.
    EXPECT_EQ(trial.scenes(), (std::vector<std::string>{"Loading", "Map_1_Egypt", "Loading", "Map_1_Egypt"})) << trial.log;
    const auto trialResult = trial.framesOf("standings"), trialStatistics = trial.framesOf("statistics");
    ASSERT_EQ(trialResult.size(), 1u) << trial.log;
    ASSERT_EQ(trialStatistics.size(), 1u) << trial.log;
    EXPECT_EQ(trial.framesOf("START").size(), 2u) << trial.log;

    // The pictures: each screen against the bare track, the tour's first half second after the
    // finish, where the HUD draws nothing.
    const auto bareFrame = shotBetween(classic, finish[0], finish[0] + 15);
    const auto standingsFrame = shotBetween(classic, standings[0], statistics[0]);
    const auto statisticsFrame = shotBetween(classic, statistics[0], statistics[0] + 60);
    const auto trialFrame = shotBetween(trial, trialResult[0], trialStatistics[0]);
    ASSERT_TRUE(bareFrame && standingsFrame && statisticsFrame && trialFrame) << classic.log << trial.log;
    std::map<std::string, std::optional<engine::Image>> pictures{
        {"countdown", steer.image(folder, 30)},  {"tilt", steer.image(folder, 100)},
        {"pause", steer.image(folder, 125)},     {"touch", steer.image(folder, 180)},
        {"standings", classic.image(folder, *standingsFrame)}, {"statistics", classic.image(folder, *statisticsFrame)},
        {"time trial", trial.image(folder, *trialFrame)}};
    for (const auto& [name, picture] : pictures) ASSERT_TRUE(picture) << name;
    EXPECT_GT(brightness(*pictures.at("pause"), 400, 13), 150) << "the pause screen's light header";
    // Touch steering's bottom row starts with a blue nitro plate where tilt has its red brake.
    const auto blue = [](const engine::Image& img) {
        const auto p = img.pixel(55, 385);
        return p.b > p.r + 60;
    };
    EXPECT_TRUE(blue(*pictures.at("touch")));
    EXPECT_FALSE(blue(*pictures.at("tilt")));
    for (auto a = pictures.begin(); a != pictures.end(); ++a)
        for (auto b = std::next(a); b != pictures.end(); ++b)
            EXPECT_GT(difference(*a->second, *b->second), 3.0) << a->first << " and " << b->first;
    const auto bare = classic.image(folder, *bareFrame);
    ASSERT_TRUE(bare);
    for (const auto& [name, picture] : pictures) EXPECT_GT(difference(*bare, *picture), 3.0) << name;
}
