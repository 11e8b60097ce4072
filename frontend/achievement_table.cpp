/*
 * Holds the fixed rules of all the achievements and judges them against a snapshot of the player's
 * counters. AchievementCounters::read() takes the snapshot, value() picks the one counter a rule
 * watches, and evaluate() and claimable() compare it with the threshold. Nothing here changes a
 * profile, so one snapshot can serve any number of rules.
 */
#include "frontend/achievement_table.hpp"

#include "data/achievement_profile.hpp"
#include "data/user_profile.hpp"

namespace vantorel {
namespace {

using C = AchievementRule::Counter;
using T = GameData::ACHIEVEMENT_TYPE;

// The oneStep flag marks a goal displayed as a single step whatever its threshold; car 0 needs two
// cars yet shows "0/1" and then "1/1". The 0 before it fills the season, which only PlayedInSeason
// rules use.
constexpr AchievementRule car(int id, C counter, int threshold, bool oneStep = false) {
    return {T::CAR_ACHIEVEMENT, id, counter, threshold, 0, oneStep};
}
constexpr AchievementRule challenge(int id, C counter, int threshold, int season = 0, bool oneStep = false) {
    return {T::CHALLENGE_ACHIEVEMENT, id, counter, threshold, season, oneStep};
}
constexpr AchievementRule skill(int id, C counter, int threshold) { return {T::SKILL_ACHIEVEMENT, id, counter, threshold, 0, false}; }
constexpr AchievementRule star(int id, int threshold, bool oneStep = false) {
    return {T::STAR_ACHIEVEMENT, id, C::Stars, threshold, 0, oneStep};
}

// Order matters: families stand together in type order and ids count up from 0 within each,
// because family() cuts slices by position and callers use an id as an index into the slice. The
// sizes are 10, 13, 17 and 16, which make 56. Adding a rule means changing kTotal and each later
// offset in kStart as well.
constexpr std::array<AchievementRule, AchievementTable::kTotal> kRules{{
    car(0, C::CarsOwned, 2, true), car(1, C::CarsOwned, 5), car(2, C::CarsOwned, 10), car(3, C::CarsOwned, 15),
    car(4, C::Shares, 1, true), car(5, C::Shares, 3), car(6, C::FullyUpgraded, 1, true), car(7, C::FullyUpgraded, 5),
    car(8, C::FullyUpgraded, 10), car(9, C::FullyUpgraded, 15),

    challenge(0, C::QuickRaceWins, 1, 0, true), challenge(1, C::QuickRaceWins, 10), challenge(2, C::QuickRaceWins, 50),
    challenge(3, C::QuickRaceWins, 100), challenge(4, C::QuickRaceWins, 150),
    challenge(5, C::PlayedInSeason, 10, 0), challenge(6, C::PlayedInSeason, 12, 1), challenge(7, C::PlayedInSeason, 14, 2),
    challenge(8, C::PlayedInSeason, 16, 3), challenge(9, C::PlayedInSeason, 18, 4), challenge(10, C::PlayedInSeason, 18, 5),
    challenge(11, C::PlayedInSeason, 18, 6), challenge(12, C::PlayedInSeason, 18, 7),

    skill(0, C::TopSpeed, 300), skill(1, C::TopSpeed, 400), skill(2, C::TopSpeed, 500),
    skill(3, C::Obstacles, 200), skill(4, C::Obstacles, 300), skill(5, C::Obstacles, 500),
    skill(6, C::Dollars, 5000), skill(7, C::Dollars, 10000), skill(8, C::Dollars, 15000),
    skill(9, C::Drift, 480), skill(10, C::Drift, 600), skill(11, C::Drift, 900), skill(12, C::Drift, 1200),
    skill(13, C::Air, 240), skill(14, C::Air, 420), skill(15, C::Air, 540), skill(16, C::Air, 660),

    star(0, 1, true), star(1, 5), star(2, 10), star(3, 50), star(4, 100), star(5, 150), star(6, 200), star(7, 250),
    star(8, 300), star(9, 350), star(10, 400), star(11, 450), star(12, 500), star(13, 550), star(14, 600), star(15, 620),
}};

// Offsets of the families in the table, in type order.
constexpr std::array<std::size_t, AchievementTable::kFamilies + 1> kStart{0, 10, 23, 40, 56};

} // namespace

AchievementCounters AchievementCounters::read(const UserProfile& user, const AchievementProfile& achievements) {
    AchievementCounters c;
    c.carsOwned = user.getNumberCar();
    c.fullyUpgradedCars = user.getNumberFullyUpgradeCars();
    c.shares = achievements.numberFacebookShare;
    c.quickRaceWins = achievements.numberQuickRaceWin;
    // Eight seasons, 0 to 7, the same range that value() masks a rule's season to.
    for (int s = 0; s < 8; ++s) c.playedBySeason[static_cast<std::size_t>(s)] = user.getPlayedMapsBySeason(s);
    // Speed thresholds are compared with 3.6 times the stored speed: a stored 80 becomes 288 and
    // misses the 300 goal, while 90 becomes 324 and meets it.
    c.topSpeed = achievements.maxSpeedReach * 3.6f;
    c.obstacles = achievements.numberDestroyedObstacles;
    c.dollars = achievements.dollarEarned;
    c.driftTime = achievements.driftDuration;
    c.airTime = achievements.flyDuration;
    c.stars = user.getNumberStar();
    return c;
}

// The view points at the constant table, so it remains valid for the whole run.
std::span<const AchievementRule> AchievementTable::all() { return kRules; }

std::span<const AchievementRule> AchievementTable::family(int type) {
    // A type out of range gives an empty span, so a loop over it does nothing and an index check
    // against its size fails.
    if (type < 0 || type >= kFamilies) return {};
    const auto t = static_cast<std::size_t>(type);
    // The extra last entry of kStart gives the final family an end. Type 2 starts at 23 and has 40
    // - 23 = 17 rules; type 3 starts at 40 and has 56 - 40 = 16.
    return std::span<const AchievementRule>(kRules).subspan(kStart[t], kStart[t + 1] - kStart[t]);
}

// Converts whole counts to float so that they and the measured speeds and times go through one
// comparison.
float AchievementTable::value(const AchievementRule& rule, const AchievementCounters& c) {
    switch (rule.counter) {
    case C::CarsOwned: return static_cast<float>(c.carsOwned);
    case C::FullyUpgraded: return static_cast<float>(c.fullyUpgradedCars);
    case C::Shares: return static_cast<float>(c.shares);
    case C::QuickRaceWins: return static_cast<float>(c.quickRaceWins);
    // The mask keeps the index within the eight seasons; a season of 8 would wrap to 0 instead of
    // reading past the array.
    case C::PlayedInSeason: return static_cast<float>(c.playedBySeason[static_cast<std::size_t>(rule.season & 7)]);
    case C::TopSpeed: return c.topSpeed;
    case C::Obstacles: return static_cast<float>(c.obstacles);
    case C::Dollars: return static_cast<float>(c.dollars);
    case C::Drift: return c.driftTime;
    case C::Air: return c.airTime;
    case C::Stars: return static_cast<float>(c.stars);
    }
    return 0.0f;
}

// Reaching the threshold exactly counts as reached. From then on the label stays at target over
// target, so 12 cars against a goal of 10 show "10/10" with a full bar.
AchievementState AchievementTable::evaluate(const AchievementRule& rule, const AchievementCounters& c) {
    const float n = value(rule, c);
    const auto threshold = static_cast<float>(rule.threshold);
    const std::string target = rule.oneStep ? "1" : std::to_string(rule.threshold);
    AchievementState state;
    state.reached = n >= threshold;
    if (state.reached) {
        state.fill = 1.0f;
        state.label = target + "/" + target;
    } else if (rule.oneStep) {
        // A one-step goal shows no partial progress: one car out of the two that car 0 needs still
        // reads "0/1", and the fill keeps its initial value.
        state.label = "0/1";
    } else {
        // Stays below 1 because n is under the threshold here, and the table has no zero threshold
        // to divide by. Five cars against ten give 0.5 and "5/10".
        state.fill = n / threshold;
        // Counts are shown truncated toward zero (479.9 s of drift shows 479).
        state.label = std::to_string(static_cast<long long>(n)) + "/" + target;
    }
    return state;
}

// Uses the same threshold test as evaluate(), so a row shown as reached is claimable until its
// reward has been recorded as taken.
bool AchievementTable::claimable(const AchievementRule& rule, const AchievementCounters& c, const AchievementProfile& achievements) {
    return value(rule, c) >= static_cast<float>(rule.threshold) && !achievements.isGetReward(rule.type, rule.id);
}

} // namespace vantorel
