// Many seeded headless races over every map and mode: every one of them ends, well inside the
// race-clock cap, whatever car the player drives.
#include <cstdlib>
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
