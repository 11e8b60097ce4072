/*
 * Answers questions about the career's season layout from four parallel tables indexed by season
 * minus one. The tables depend on each other: a season's end is its first index plus its level
 * count, and the next season starts at that index.
 */
#include "data/season_description.hpp"

namespace vantorel {
namespace {

// By season 1 to 8.
constexpr int LEVELS_IN_SEASON[SeasonDescription::NUMBER_SEASON] = {10, 12, 14, 16, 18, 18, 18, 18};
constexpr int LEVELS_UP_TO_END[SeasonDescription::NUMBER_SEASON] = {10, 22, 36, 52, 70, 88, 106, 124};
constexpr int FIRST_LEVEL[SeasonDescription::NUMBER_SEASON] = {0, 10, 22, 36, 52, 70, 88, 106};
constexpr int STARS_TO_UNLOCK[SeasonDescription::NUMBER_SEASON] = {0, 30, 70, 120, 210, 300, 400, 500};

// The level-count and star tables start at season 2; season 1 falls to the default, which
// happens to be its own value.
bool isTabledFromSecond(int season) { return season >= 2 && season <= SeasonDescription::NUMBER_SEASON; }

} // namespace

// Level numbers are one above the career index, hence the + 1 on the lower bound. Number 23 passes
// season 2, which ends at 22, and matches season 3, covering 23 to 36.
int SeasonDescription::getSeason(int level) {
    if (level == -1) {
        return 0;
    }
    for (int season = 1; season <= NUMBER_SEASON; ++season) {
        if (level >= FIRST_LEVEL[season - 1] + 1 && level <= LEVELS_UP_TO_END[season - 1]) {
            return season;
        }
    }
    return 1;
}

int SeasonDescription::getNumberLevelBySeason(int season) {
    return isTabledFromSecond(season) ? LEVELS_IN_SEASON[season - 1] : 10;
}

int SeasonDescription::getNumberLevelBySeasonAccumulate(int season) {
    return isTabledFromSecond(season) ? LEVELS_UP_TO_END[season - 1] : 10;
}

// Season 1 needs its table entry here, because its first index is 0 while the fallback is 1.
int SeasonDescription::getFirstLevelInSeason(int season) {
    return season >= 1 && season <= NUMBER_SEASON ? FIRST_LEVEL[season - 1] : 1;
}

int SeasonDescription::getNumberStarsToUnlock(int season) {
    return isTabledFromSecond(season) ? STARS_TO_UNLOCK[season - 1] : 0;
}

} // namespace vantorel
