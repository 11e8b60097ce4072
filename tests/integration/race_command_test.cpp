/*
 * Runs the race and shot commands as child processes and checks their exit codes, output and JSON
 * results. race() goes through run(), which gives each call its own temporary profile, so no run
 * depends on an earlier one. One parameterised test recomputes rank and score from the printed
 * fields for each map and mode; the others cover seeds, overrides, cars knocked off the road,
 * refused arguments, help and a broken track. Exit code 0 stands for a finished race or help, 1
 * for a race that could not run, 2 for bad arguments.
 */
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/support/temp_folder.hpp"

namespace {

const std::vector<std::string> kMaps = {"EGYPT", "INDIA", "BRAZIL", "CHINA", "VIET_NAM", "PHILIPPINES", "THAILAND", "USA"};
const std::vector<std::string> kModes = {"CLASSIC", "TIME_TRIAL", "CHECK_POINT", "ELIMINATION"};

// Keeps the output as raw text, since one test compares two runs byte by byte; tests that need
// fields parse it themselves.
struct RaceRun {
    int status = -1;
    std::string out, err;
};

// Runs `vantorel COMMAND ARGS` on a fresh profile (with the game's data from assets when given).
RaceRun run(const std::string& sub, const std::string& args, const std::string& assets = {}) {
    // Deleted with everything in it when the function returns, so both output files are read into
    // the result before that.
    engine::testing::TempFolder folder;
    const auto out = folder / "out.txt", err = folder / "err.txt";
    // The assignment in front of the program sets the variable for this one command only; the
    // test's own environment stays as it is.
    const std::string command = (assets.empty() ? std::string() : "VANTOREL_ASSET_DIR='" + assets + "' ") +
                                std::string(VANTOREL_BINARY) + " " + sub + " " + args + " --data-dir '" +
                                (folder / "data").string() +
                                "' > '" + out.string() + "' 2> '" + err.string() + "'";
    const int raw = std::system(command.c_str());
    RaceRun r;
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.out = engine::testing::readFile(out);
    r.err = engine::testing::readFile(err);
    return r;
}

RaceRun race(const std::string& args, const std::string& assets = {}) { return run("race", args, assets); }

using Case = std::tuple<std::string, std::string>;

class RaceCommandTest : public ::testing::TestWithParam<Case> {};

} // namespace

// Each map in each mode runs to its end, and the result rows agree with the mode's rule.
TEST_P(RaceCommandTest, RunsToItsEndWithResultsByTheModesRule) {
    const std::string map = std::get<0>(GetParam()), mode = std::get<1>(GetParam());
    const RaceRun r = race("--map " + map + " --mode " + mode + " --seed 7 --json");
    // On failure only the last 2000 characters of the error output are shown. The size is compared
    // first because the unsigned subtraction would wrap on a shorter text and make substr throw.
    ASSERT_EQ(r.status, 0) << r.out << r.err.substr(r.err.size() > 2000 ? r.err.size() - 2000 : 0);
    const auto j = nlohmann::json::parse(r.out);
    EXPECT_TRUE(j["finished"].get<bool>());
    const int rank = j["rank"], cars = j["cars"], car = j["car"];
    const float raceTime = j["raceTime"];
    EXPECT_EQ(j["state"], rank < 4 ? "WIN" : "LOSE");
    const int expectedCars = mode == "TIME_TRIAL" ? 1 : mode == "CHECK_POINT" ? 5 : 6;
    EXPECT_EQ(cars, expectedCars);
    const auto& order = j["order"];
    ASSERT_EQ(static_cast<int>(order.size()), cars);
    int playerPlace = 0;
    // The player's model is left out of models, so a full race of six must give six ids but five
    // models, none of them the player's.
    std::set<int> ids, models;
    bool unfinishedSeen = false, finishedAfterUnfinished = false;
    for (std::size_t p = 0; p < order.size(); ++p) {
        const auto& row = order[p];
        EXPECT_EQ(row["place"], static_cast<int>(p) + 1);
        ids.insert(row["id"].get<int>());
        if (row["id"] == 0) {
            playerPlace = row["place"];
            EXPECT_EQ(row["carID"], car);
        } else {
            models.insert(row["carID"].get<int>());
            EXPECT_NE(row["carID"], car);
        }
        // Rows finished, unfinished, finished set the second flag at the third row. Only CLASSIC
        // forbids that order, so the flag is judged further down.
        if (!row["finished"].get<bool>()) unfinishedSeen = true;
        else if (unfinishedSeen) finishedAfterUnfinished = true;
    }
    EXPECT_EQ(static_cast<int>(ids.size()), cars);
    EXPECT_EQ(static_cast<int>(models.size()), cars - 1); // each model at most once
    // The totals are the ones the score was made of at the finish (a quick race: no career factor).
    const float recomputed = 25.0f * j["totalDriftTime"].get<float>() + 30.0f * j["totalFlyTime"].get<float>() +
                             5.0f * j["nitroEarned"].get<float>() + 15.0f * j["obstacles"].get<float>() +
                             j["coins"].get<float>() + 2000.0f / raceTime + 50.0f * static_cast<float>(6 - rank) +
                             10.0f * j["nitroUsingDuration"].get<float>();
    // Second place, for example, adds 50 * (6 - 2) = 200 to the score, and a race of 80 s adds
    // 2000 / 80 = 25. The tolerance leaves room for rounding.
    EXPECT_NEAR(j["score"].get<float>(), recomputed, 1.5f) << r.out;
    // Three pick-ups must have earned at least 60. This is a lower bound only, as a pick-up may
    // give 40; the 0.01 is for float error.
    EXPECT_LE(j["nitroPickUps"].get<int>() * 20, j["nitroEarned"].get<float>() + 0.01f) << "each pick-up gives 20 or 40";
    EXPECT_GE(j["respawns"].get<int>(), 0);
    if (mode == "CLASSIC") {
        EXPECT_EQ(rank, playerPlace);
        EXPECT_TRUE(order[static_cast<std::size_t>(playerPlace - 1)]["finished"].get<bool>());
        EXPECT_FALSE(finishedAfterUnfinished); // places follow the finishing order
        EXPECT_EQ(j["laps"], 2);
    } else if (mode == "TIME_TRIAL") {
        const bool india = map == "INDIA";
        const float first = india ? 80 : 60, second = india ? 100 : 70, third = india ? 120 : 80;
        // The rank comes from the time alone, as the player drives without opponents. The limits
        // are inclusive: 75 s is third on EGYPT but first on INDIA, and exactly 60 s is still
        // first on EGYPT.
        EXPECT_EQ(rank, raceTime <= first ? 1 : raceTime <= second ? 2 : raceTime <= third ? 3 : 4);
        // The limits are within reach of the auto-steer driver.
        EXPECT_LE(raceTime, third);
    } else if (mode == "CHECK_POINT") {
        EXPECT_GT(j["checkPoints"].get<int>(), 0); // collectable
        // Fewer than 8 check points mean rank 4, whatever the place: a car placed first with 7 of
        // them still loses.
        EXPECT_EQ(rank, j["checkPoints"].get<int>() < 8 ? 4 : playerPlace);
    } else {
        const int eliminated = j["eliminated"];
        EXPECT_GE(eliminated, 1);
        // One car goes out every 25 s, so a race that ends with the third elimination has lasted
        // 75 s.
        EXPECT_NEAR(raceTime, 25.0f * eliminated, 0.1f);
        EXPECT_EQ(rank, playerPlace);
        // Out k-th means place cars - k + 1; still driving when one is left means first.
        const bool survived = eliminated == cars - 1 && rank == 1;
        // With six cars, a player who is third out gets rank 6 - 3 + 1 = 4. After five
        // eliminations both ranks are possible: 1 for the survivor, 2 for the fifth car out.
        EXPECT_TRUE(survived || rank == cars - eliminated + 1) << "rank " << rank << ", " << eliminated << " out";
    }
}

// Eight maps by four modes give 32 separate tests.
INSTANTIATE_TEST_SUITE_P(AllMapsAllModes, RaceCommandTest, ::testing::Combine(::testing::ValuesIn(kMaps), ::testing::ValuesIn(kModes)),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             // Test names may hold only letters, digits and underscores, so a new
                             // map or mode name must keep to these.
                             return std::get<0>(info.param) + "_" + std::get<1>(info.param);
                         });

TEST(RaceCommand, TheSameSeedPrintsTheSameBytesAndAnotherSeedOtherOpponents) {
    const RaceRun a = race("--map EGYPT --mode CLASSIC --laps 1 --seed 11 --json");
    const RaceRun b = race("--map EGYPT --mode CLASSIC --laps 1 --seed 11 --json");
    const RaceRun c = race("--map EGYPT --mode CLASSIC --laps 1 --seed 12 --json");
    ASSERT_EQ(a.status, 0);
    EXPECT_EQ(a.out, b.out);
    // Collects model and name of each car but the player's. Being a set, it ignores the finishing
    // order, so two seeds differ here only if the opponents themselves do.
    auto opponents = [](const std::string& out) {
        std::set<std::pair<int, std::string>> rows;
        const auto j = nlohmann::json::parse(out);
        for (const auto& row : j["order"])
            if (row["id"] != 0) rows.emplace(row["carID"].get<int>(), row["name"].get<std::string>());
        return rows;
    };
    EXPECT_NE(opponents(a.out), opponents(c.out));
    // The table form carries the same result.
    const RaceRun table = race("--map EGYPT --mode CLASSIC --laps 1 --seed 11");
    ASSERT_EQ(table.status, 0);
    EXPECT_NE(table.out.find("EGYPT CLASSIC, 1 laps, 6 cars"), std::string::npos) << table.out;
}

TEST(RaceCommand, OverridesTakeLapsCarsAndTheCar) {
    // Three cars instead of the five that CHECK_POINT has by default shows that the option wins
    // over the mode.
    const RaceRun r = race("--map USA --mode CHECK_POINT --laps 1 --cars 3 --car 9 --seed 3 --json");
    ASSERT_EQ(r.status, 0) << r.err;
    const auto j = nlohmann::json::parse(r.out);
    EXPECT_EQ(j["laps"], 1);
    EXPECT_EQ(j["cars"], 3);
    EXPECT_EQ(j["car"], 9);
    EXPECT_EQ(j["order"].size(), 3u);
}

// In these races the player's car is knocked over an embankment's barrier onto the terrain, or
// pushed through a shortcut's gate and then off the road; it must be put back on the road and
// finish, not circle its waypoint until the time cap.
TEST(RaceCommand, ACarKnockedOffTheRoadIsBroughtBackAndFinishes) {
    for (const char* args : {"--map PHILIPPINES --mode CLASSIC --laps 1 --cars 2 --seed 25", "--map INDIA --mode CLASSIC --seed 9",
                             "--map INDIA --mode CLASSIC --seed 11", "--map USA --mode CLASSIC --seed 20",
                             "--map THAILAND --mode CLASSIC --seed 20124 --car 1"}) {
        const RaceRun r = race(std::string(args) + " --json");
        EXPECT_EQ(r.status, 0) << args;
        // Parsing empty text would throw and end the test, so a run without output is skipped
        // after its status has been checked, and the remaining races still run.
        if (r.out.empty()) continue;
        const auto j = nlohmann::json::parse(r.out);
        EXPECT_TRUE(j["finished"].get<bool>()) << args;
        EXPECT_LT(j["raceTime"].get<float>(), 600.0f) << args;
    }
}

TEST(RaceCommand, BadArgumentsExitTwoWithTheUsage) {
    for (const char* args : {"--mode CLASSIC", "--map EGYPT", "--map MARS --mode CLASSIC", "--map EGYPT --mode RALLY",
                             "--map EGYPT --mode CLASSIC --laps 0", "--map EGYPT --mode CLASSIC --cars 7",
                             "--map EGYPT --mode CLASSIC --car 15", "--map EGYPT --mode CLASSIC --seed -1",
                             "--map EGYPT --mode CLASSIC --seed", "--map EGYPT --mode CLASSIC --fast",
                             "--map EGYPT --mode CLASSIC --shot 0:x.png", "--map EGYPT --mode CLASSIC --frames 10",
                             "--map EGYPT --mode CLASSIC --auto-steer", "--map EGYPT --mode CLASSIC --window --frames -1"}) {
        SCOPED_TRACE(args);
        // Standard output must stay empty, so that a script reading the JSON does not get the
        // usage text instead.
        const RaceRun r = race(args);
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find("usage: vantorel race"), std::string::npos) << r.err;
        EXPECT_TRUE(r.out.empty());
    }
}

TEST(RaceCommand, HelpPrintsTheUsageOnStandardOutput) {
    // Help wins over other errors: "--map EGYPT" without a mode is refused with 2 above, but exits
    // 0 once --help is added.
    for (const char* command : {"race", "shot"})
        for (const char* args : {"--help", "-h", "--map EGYPT --help"}) {
            SCOPED_TRACE(std::string(command) + " " + args);
            const RaceRun r = run(command, args);
            EXPECT_EQ(r.status, 0);
            EXPECT_EQ(r.out.rfind(std::string("usage: vantorel ") + command, 0), 0u) << r.out;
            EXPECT_TRUE(r.err.empty()) << r.err;
        }
}

TEST(RaceCommand, ATrackThatFailsValidationExitsOneUnfinished) {
    engine::testing::TempFolder assets;
    namespace fs = std::filesystem;
    // Works on a copy, because the track is rewritten below and the source assets must stay as
    // they are for the other tests.
    fs::copy(fs::path(VANTOREL_SOURCE_ASSETS), assets.path(), fs::copy_options::recursive);
    // A track without check points breaks a rule the race depends on.
    auto track = nlohmann::ordered_json::parse(engine::testing::readFile(assets / "tracks/egypt.json"));
    // Without this, a renamed key would go unnoticed: the assignment below would just add a new
    // one and the track would still be valid.
    ASSERT_TRUE(track.contains("checkPoints"));
    track["checkPoints"] = nlohmann::ordered_json::array();
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // the race reads it.
    std::ofstream(assets / "tracks/egypt.json") << track.dump();
    const RaceRun r = race("--map EGYPT --mode CLASSIC --seed 1 --json", assets.path().string());
    EXPECT_EQ(r.status, 1) << r.err;
    const auto j = nlohmann::json::parse(r.out);
    EXPECT_FALSE(j["finished"].get<bool>());
    // The set-up is reported even for a race that never ran.
    EXPECT_EQ(j["laps"].get<int>(), 2);
    EXPECT_EQ(j["cars"].get<int>(), 6);
    EXPECT_NE(r.err.find("no race"), std::string::npos) << r.err;
}
