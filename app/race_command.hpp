#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/race_career_options.hpp"

namespace vantorel {

// `vantorel race --map MAP --mode MODE [--laps N] [--cars N] [--car ID] [--seed S] [--json]
// [--window] [--shot FRAME:FILE]...`: one race set up as the quick race sets one up, with the
// overrides given. Headless by default: the player's car on auto-steer, run to WIN or LOSE, the
// result printed (one JSON object with --json). --window plays the race in the window;
// --shot renders frame FRAME of the race scene (counted from its first frame, frames of 1/30 s,
// the race reached through "Loading") into FILE and ends after the last picture.
// --repeat N runs N headless races one after another in the same process, each seeded one above
// the last; with --map all or --mode all the races go through every map and mode in turn.
struct RaceOptions {
    int map = 0;
    int mode = 0;
    // --map all / --mode all: every map (mode) in turn, one race each unless --repeat says more.
    bool allMaps = false;
    bool allModes = false;
    std::optional<int> repeat;
    std::optional<int> laps;
    std::optional<int> cars;
    std::optional<int> car;
    std::optional<std::uint64_t> seed;
    bool json = false;
    bool window = false;
    std::vector<std::pair<long long, std::string>> shots; // ascending by frame
    RaceCareerOptions career;
};

// The options, or nothing with the reason in error. args start after "race".
std::optional<RaceOptions> parseRaceOptions(const std::vector<std::string>& args, std::string& error);

std::string raceUsageText();

// Sets the race up: profile, quick-race settings with the overrides, auto-steer, the seed.
void setUpRace(const RaceOptions& options, std::uint64_t seed);

// Runs the command. The preference store and the scene registry must be installed. playInWindow
// opens the window, loads the given scene and plays until the player quits; it returns the exit
// status. Exit status: 0 the race ended by its rule, 1 it did not (or a picture failed), 2 a bad
// argument.
int runRaceCommand(const std::vector<std::string>& args, const std::function<int(const std::string&)>& playInWindow);

} // namespace vantorel
