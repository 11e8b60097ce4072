/*
 * Pins the career's season table: which season a level number falls in, how many levels a season
 * holds, where it starts and how many stars open it. Level numbers count from 1 and career indexes
 * from 0, so index 9 is level 10, the last of season 1. Seasons outside the table give fixed
 * defaults instead of an error.
 */
#include <gtest/gtest.h>

#include "data/season_description.hpp"

namespace vantorel {
namespace {

TEST(SeasonDescription, SeasonOfALevelNumber) {
    // The first two rows hold both edges of each season, so a border moved by one level fails. In
    // the last row only -1 gives season 0; 0, -2 and numbers past 124 fall back to season 1.
    const int cases[][2] = {
        {1, 1}, {10, 1}, {11, 2}, {22, 2}, {23, 3}, {36, 3}, {37, 4}, {52, 4}, {53, 5},
        {70, 5}, {71, 6}, {88, 6}, {89, 7}, {106, 7}, {107, 8}, {124, 8},
        {-1, 0}, {0, 1}, {125, 1}, {-2, 1}, {1000, 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SeasonDescription::getSeason(c[0]), c[1]) << "level number " << c[0];
    }
}

TEST(SeasonDescription, SeasonsTileTheCareer) {
    const int levels[] = {10, 12, 14, 16, 18, 18, 18, 18};
    // Running sum of the sizes before the current season: 0, 10, 22, 36 and so on, up to 124.
    int first = 0;
    for (int season = 1; season <= SeasonDescription::NUMBER_SEASON; ++season) {
        const int count = levels[season - 1];
        EXPECT_EQ(SeasonDescription::getNumberLevelBySeason(season), count) << "season " << season;
        EXPECT_EQ(SeasonDescription::getFirstLevelInSeason(season), first) << "season " << season;
        EXPECT_EQ(SeasonDescription::getNumberLevelBySeasonAccumulate(season), first + count) << "season " << season;
        // Every career index of the season maps back to it through its level number.
        for (int index = first; index < first + count; ++index) {
            EXPECT_EQ(SeasonDescription::getSeason(index + 1), season) << "career index " << index;
        }
        first += count;
    }
    EXPECT_EQ(first, 124);
}

TEST(SeasonDescription, StarsToUnlock) {
    const int stars[] = {0, 30, 70, 120, 210, 300, 400, 500};
    for (int season = 1; season <= SeasonDescription::NUMBER_SEASON; ++season) {
        EXPECT_EQ(SeasonDescription::getNumberStarsToUnlock(season), stars[season - 1]) << "season " << season;
    }
}

TEST(SeasonDescription, SeasonsOutsideTheTableGiveTheDefaults) {
    for (int season : {0, -1, 9, 100}) {
        EXPECT_EQ(SeasonDescription::getNumberLevelBySeason(season), 10) << season;
        EXPECT_EQ(SeasonDescription::getNumberLevelBySeasonAccumulate(season), 10) << season;
        // The default start is 1, whereas season 1 itself starts at index 0.
        EXPECT_EQ(SeasonDescription::getFirstLevelInSeason(season), 1) << season;
        EXPECT_EQ(SeasonDescription::getNumberStarsToUnlock(season), 0) << season;
    }
}

} // namespace
} // namespace vantorel
