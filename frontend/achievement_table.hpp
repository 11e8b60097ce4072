#pragma once

#include <array>
#include <span>
#include <string>

#include "data/game_data.hpp"

namespace vantorel {

class AchievementProfile;
class UserProfile;

// The profile's figures that the 56 achievements compare, read once per pass.
struct AchievementCounters {
    int carsOwned = 0;
    int fullyUpgradedCars = 0;
    int shares = 0;
    int quickRaceWins = 0;
    std::array<int, 8> playedBySeason{};
    float topSpeed = 0.0f; // km/h, the stored m/s times 3.6 in single precision
    int obstacles = 0;
    int dollars = 0;
    float driftTime = 0.0f;
    float airTime = 0.0f;
    int stars = 0;

    static AchievementCounters read(const UserProfile& user, const AchievementProfile& achievements);
};

// One achievement: which counter it compares with which threshold. The "0/1" rows show a
// one-step target whatever the threshold (car 0 asks for a second car).
struct AchievementRule {
    enum class Counter { CarsOwned, FullyUpgraded, Shares, QuickRaceWins, PlayedInSeason, TopSpeed, Obstacles, Dollars, Drift, Air, Stars };

    GameData::ACHIEVEMENT_TYPE type;
    int id;
    Counter counter;
    int threshold;
    int season = 0; // PlayedInSeason only: season index 0 to 7
    bool oneStep = false;
};

// What a row shows for one achievement.
struct AchievementState {
    bool reached = false;
    float fill = 0.0f;
    std::string label;
};

// The table of all 56 achievements, read by the achievements screen's families and by the
// claimable count the main menu and the player card show, so that both always agree.
class AchievementTable {
public:
    static constexpr int kFamilies = 4;
    static constexpr int kTotal = 56;

    static std::span<const AchievementRule> all();
    // The rules of one family in id order; an unknown type gives none.
    static std::span<const AchievementRule> family(int type);
    static int familySize(int type) { return static_cast<int>(family(type).size()); }

    static float value(const AchievementRule& rule, const AchievementCounters& counters);
    static AchievementState evaluate(const AchievementRule& rule, const AchievementCounters& counters);
    // Reached and not yet claimed.
    static bool claimable(const AchievementRule& rule, const AchievementCounters& counters,
                          const AchievementProfile& achievements);
};

} // namespace vantorel
