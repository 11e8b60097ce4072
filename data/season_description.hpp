#pragma once

namespace vantorel {

// The eight career seasons. Seasons are 1 to 8; level numbers (getSeason) are career index + 1.
class SeasonDescription {
public:
    static constexpr int NUMBER_SEASON = 8;
    static constexpr int NUMBER_LEVEL = 124;

    // 1 to 8 for level numbers 1 to 124; 0 for -1 (outside the career); 1 for anything else.
    static int getSeason(int level);
    // 10 outside seasons 2 to 8.
    static int getNumberLevelBySeason(int season);
    // Levels of seasons 1 to season together; 10 outside seasons 2 to 8.
    static int getNumberLevelBySeasonAccumulate(int season);
    // Career index of the season's first level; 1 outside seasons 1 to 8.
    static int getFirstLevelInSeason(int season);
    // 0 outside seasons 2 to 8.
    static int getNumberStarsToUnlock(int season);
};

} // namespace vantorel
