/*
 * Tests the two mission texts that belong to each career level. General rules are checked over
 * levels 0 to 123, exact wording on a sample of rows, and an index outside that range must give an
 * empty string.
 */
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "data/mission_description.hpp"

namespace vantorel {
namespace {

TEST(MissionDescription, EveryLevelHasTwoDifferentMissions) {
    std::set<std::string> texts;
    for (int level = 0; level < 124; ++level) {
        const std::string first = MissionDescription::getFirstMission(level);
        const std::string second = MissionDescription::getSecondMission(level);
        EXPECT_FALSE(first.empty()) << "level " << level;
        EXPECT_FALSE(second.empty()) << "level " << level;
        EXPECT_NE(first, second) << "level " << level;
        // Both texts go into one set, so a mission that is first on one level and second on
        // another counts once. Without repeats the set would hold 2 x 124 = 248 texts.
        texts.insert(first);
        texts.insert(second);
    }
    // The texts come from a few kinds of test with varying figures, so many repeat.
    EXPECT_LT(texts.size(), 248u);
    EXPECT_GT(texts.size(), 50u);
}

TEST(MissionDescription, TextsAreShownAsWrittenSlipsIncluded) {
    struct Case {
        int level;
        bool first;
        const char* text;
    };
    // The odd spellings are the expected results. The whole string is compared, so tidying
    // "shortcutss" of level 14 in the table would fail this test.
    const Case cases[] = {
        {0, true, "Go through shortcuts"},
        {1, true, "Fly for 1.2 seconds"},
        {10, false, "Don't get caught by police"},
        {12, false, "Use nitros 30 seconds"},
        {14, true, "Go through shortcutss"},
        {15, true, "Don't go though shortcuts"},
        {28, true, "reach 280 km/h"},
        {87, false, "Don' get caught by police"},
        {112, false, "Don't go through shortcuts"},
        {123, false, "Go through shortcuts"},
    };
    for (const Case& c : cases) {
        const std::string text = c.first ? MissionDescription::getFirstMission(c.level)
                                         : MissionDescription::getSecondMission(c.level);
        EXPECT_EQ(text, c.text) << "level " << c.level << (c.first ? " first" : " second");
    }
}

TEST(MissionDescription, IndexesOutsideTheCareerGiveNoText) {
    for (int level : {-1, 124, -1000, 5000}) {
        EXPECT_EQ(MissionDescription::getFirstMission(level), "") << level;
        EXPECT_EQ(MissionDescription::getSecondMission(level), "") << level;
    }
}

} // namespace
} // namespace vantorel
