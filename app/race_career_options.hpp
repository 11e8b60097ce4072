#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace vantorel {

class Game;

// The options of `vantorel race` that set up a career, event or boosted race:
// `--level L`, `--event E`, `--boost NAME[,NAME]` and up to three `--power-up KIND:RANK[@SECONDS]`.
struct RaceCareerOptions {
    struct PowerUpShot {
        int kind = 0;
        int rank = 0;
        float at = 0.0f; // race clock, seconds
    };
    std::optional<int> level;
    std::optional<int> event;
    std::vector<int> boosts; // indexes into boosterNames()
    std::vector<PowerUpShot> powerUps;

    // Takes args[i] (and its value) when it is one of these options: true when taken, with i on
    // the value; a bad value sets error.
    bool parse(const std::vector<std::string>& args, std::size_t& i, std::string& error);
    // Checks what only the whole command line can tell; an empty text when all is well.
    std::string check() const;
    static std::string usageText();
    static const std::vector<std::string>& boosterNames();
};

// Sets the race up after the quick-race set-up: the career level as the career map sets it up
// (its map and mode replace the given ones), the event, the boosters and the power-up slots.
// Explicit laps and cars still apply. mapOut and modeOut receive the race's map and mode.
void setUpCareerRace(const RaceCareerOptions& options, std::optional<int> laps, std::optional<int> cars, int& mapOut,
                     int& modeOut);

// Watches a headless race frame by frame: fires the power-ups at their times, counts the police
// chase's spawns, catches, releases, move-ups and give-ups.
class RaceWatch {
public:
    explicit RaceWatch(const RaceCareerOptions& options);
    // After each frame.
    void frame(Game* game);
    // The fields this watch adds to the JSON result.
    void addTo(nlohmann::ordered_json& j) const;

private:
    struct Fired {
        RaceCareerOptions::PowerUpShot shot;
        int slot = -1;
        std::optional<float> start, end;
    };
    std::vector<Fired> fired_;
    bool hadPolice_ = false, wasCaught_ = false;
    int lastRespawn_ = 0;
    int spawned_ = 0, caught_ = 0, released_ = 0, movedUp_ = 0, gaveUp_ = 0;
};

} // namespace vantorel
