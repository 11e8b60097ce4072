// Many seeded headless races over every map and mode: every one of them ends, well inside the
// race-clock cap, whatever car the player drives; and in one-lap time trials a faster car laps
// faster and is seldom put back on the road.
#include <algorithm>
#include <cstdlib>
#include <future>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/support/temp_folder.hpp"

namespace {

// `vantorel race ARGS --json` on a fresh profile: its exit status and one result per line.
int races(const std::string& args, std::vector<nlohmann::json>& results) {
    engine::testing::TempFolder folder;
    const auto out = folder / "out.jsonl";
    const std::string command = std::string(VANTOREL_BINARY) + " race " + args + " --json --data-dir '" +
                                (folder / "data").string() + "' > '" + out.string() + "' 2> /dev/null";
    const int raw = std::system(command.c_str());
    std::istringstream lines(engine::testing::readFile(out));
    for (std::string line; std::getline(lines, line);)
        if (!line.empty()) results.push_back(nlohmann::json::parse(line));
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

class RaceSweepTest : public ::testing::TestWithParam<int> {};

} // namespace

// One car a test, so the sweep runs side by side: each map in each mode, each race on a seed of
// its own.
TEST_P(RaceSweepTest, EveryMapAndModeEndsWellInsideTenMinutes) {
    const int car = GetParam();
    std::vector<nlohmann::json> results;
    const std::string args = "--map all --mode all --repeat 32 --car " + std::to_string(car) + " --seed " + std::to_string(7919 * car + 3);
    EXPECT_EQ(races(args, results), 0) << args;
    ASSERT_EQ(results.size(), 32u) << args;
    for (const auto& r : results) {
        const std::string race = r["map"].get<std::string>() + " " + r["mode"].get<std::string>() + " seed " + std::to_string(r["seed"].get<long long>());
        EXPECT_TRUE(r["finished"].get<bool>()) << race;
        EXPECT_LT(r["raceTime"].get<float>(), 600.0f) << race;
        EXPECT_LE(r["respawns"].get<int>(), 40) << race << ": put back every few seconds";
    }
}

INSTANTIATE_TEST_SUITE_P(EveryCar, RaceSweepTest, ::testing::Range(0, 15),
                         [](const ::testing::TestParamInfo<int>& info) { return "car" + std::to_string(info.param); });

namespace {

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n == 0 ? 0.0 : n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2.0;
}

} // namespace

// Every car but the police model, alone on every track, three seeds each, on auto-steer at its
// first upgrade level: the cars side by side, one process each.
TEST(RaceSweep, InTimeTrialsAFasterCarLapsFasterAndIsSeldomPutBack) {
    constexpr int kPoliceModel = 13, kSeeds = 3;
    std::map<int, std::future<std::pair<int, std::vector<nlohmann::json>>>> runs;
    for (int car = 0; car < 15; ++car)
        if (car != kPoliceModel)
            runs[car] = std::async(std::launch::async, [car] {
                std::vector<nlohmann::json> results;
                const int status = races("--map all --mode TIME_TRIAL --repeat " + std::to_string(8 * kSeeds) + " --car " +
                                             std::to_string(car) + " --seed 1000",
                                         results);
                return std::make_pair(status, std::move(results));
            });
    struct Car {
        int id;
        double topSpeed, medianLap;
    };
    std::vector<Car> cars;
    std::vector<double> respawns;
    for (auto& [car, run] : runs) {
        auto [status, results] = run.get();
        EXPECT_EQ(status, 0) << "car " << car;
        ASSERT_EQ(results.size(), static_cast<std::size_t>(8 * kSeeds)) << "car " << car;
        std::vector<double> laps;
        double top = 0.0;
        for (const auto& r : results) {
            EXPECT_TRUE(r["finished"].get<bool>()) << "car " << car << " on " << r["map"];
            laps.push_back(r["raceTime"].get<double>());
            top = std::max(top, r["maxSpeed"].get<double>());
            respawns.push_back(r["respawns"].get<double>());
            EXPECT_LE(r["respawns"].get<int>(), 5) << "car " << car << " on " << r["map"] << " seed " << r["seed"];
        }
        cars.push_back({car, top, median(laps)});
    }
    ASSERT_EQ(cars.size(), 14u);
    std::sort(cars.begin(), cars.end(), [](const Car& a, const Car& b) { return a.topSpeed < b.topSpeed; });
    std::vector<double> slowest, fastest;
    std::string table;
    for (std::size_t i = 0; i < cars.size(); ++i) {
        (i < 5 ? slowest : fastest).push_back(cars[i].medianLap);
        table += "\n  car " + std::to_string(cars[i].id) + ": top " + std::to_string(cars[i].topSpeed) + " km/h, median lap " +
                 std::to_string(cars[i].medianLap) + " s";
    }
    fastest.erase(fastest.begin(), fastest.end() - 5);
    EXPECT_LE(median(fastest), median(slowest)) << "the five fastest cars lap slower than the five slowest" << table;
    EXPECT_LE(median(respawns), 1.0) << table;
}
