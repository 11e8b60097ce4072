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
// [--window [--auto-steer] [--frames N]] [--shot FRAME:FILE]...`: one race set up as the quick race
// sets one up, with the overrides given. Headless by default: the player's car on auto-steer, run
// to WIN or LOSE, the result printed (one JSON object with --json). --window plays the race in the
// window, the player steering unless --auto-steer, on through the result screens into the game
// until the window closes or N frames have run; with --json the last race's result is printed at
// the end. --shot renders frame FRAME into FILE, frames counted from the race scene's first frame
// (the race reached through "Loading") and on after the race scene has been left; without --window
// the run ends after the last picture.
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
    bool autoSteer = false;
    std::optional<long long> frames;
    std::vector<std::pair<long long, std::string>> shots; // ascending by frame
    RaceCareerOptions career;
};

// The options, or nothing with the reason in error. args start after "race".
std::optional<RaceOptions> parseRaceOptions(const std::vector<std::string>& args, std::string& error);

std::string raceUsageText();

// Sets the race up: profile, quick-race settings with the overrides, auto-steer, the seed.
void setUpRace(const RaceOptions& options, std::uint64_t seed);

// What the race asks of the window it is played in.
struct WindowPlay {
    std::string firstScene;
    long long frames = -1; // below zero: until the window closes
    // Frames of a fixed 1/30 s drawn as fast as they can be, so a script meets the same frames.
    bool fixedStep = false;
    std::function<void()> beforeFrame, afterFrame;
};

// Runs the command. The preference store and the scene registry must be installed. playInWindow
// opens the window, loads the first scene and plays until the player quits or the frames have
// run. Exit status: 0 the race ended by its rule, 1 it did not (or a picture failed), 2 a bad
// argument.
int runRaceCommand(const std::vector<std::string>& args, const std::function<void(const WindowPlay&)>& playInWindow);

} // namespace vantorel
