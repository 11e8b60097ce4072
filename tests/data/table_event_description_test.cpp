/*
 * Tests the event table, which gives a name, a map and three place rewards for an event id. One
 * test checks rules that each row must keep, another compares chosen rows in full, and the last
 * covers ids outside the table.
 */
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "data/event_description.hpp"
#include "data/game_data.hpp"

namespace vantorel {
namespace {

TEST(EventDescription, EveryEventHasANameAMapAndFallingPlaceRewards) {
    std::set<std::string> names;
    for (int id = 0; id < EventDescription::NUMBER_EVENT; ++id) {
        const std::string name = EventDescription::getEventName(id);
        EXPECT_FALSE(name.empty()) << "event " << id;
        names.insert(name);
        const GameData::MAP_NAME map = EventDescription::getEventMap(id);
        // The range check relies on EGYPT and USA being the lowest and highest map values.
        EXPECT_GE(map, GameData::EGYPT);
        EXPECT_LE(map, GameData::USA);
        const EventReward r = EventDescription::getEventReward(id);
        EXPECT_GT(r.firstReward, r.secondReward) << "event " << id;
        EXPECT_GT(r.secondReward, r.thirdReward) << "event " << id;
        EXPECT_GT(r.thirdReward, 0) << "event " << id;
    }
    // The set drops duplicates, so a size of 18 also proves that no two events share a name.
    EXPECT_EQ(names.size(), 18u);
}

TEST(EventDescription, Rows) {
    struct Case {
        int id;
        const char* name;
        GameData::MAP_NAME map;
        EventReward reward;
    };
    const Case cases[] = {
        {0, "USA International", GameData::USA, {2000, 1500, 500}},
        {1, "Wonderful Taj Mahal", GameData::INDIA, {3500, 2500, 750}},
        {7, "New car, new challenge", GameData::THAILAND, {3200, 2000, 1100}},
        {11, "Don't stop", GameData::PHILIPPINES, {1000, 600, 370}},
        {17, "Enjoy Holidays", GameData::BRAZIL, {1750, 1400, 1000}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EventDescription::getEventName(c.id), c.name);
        EXPECT_EQ(EventDescription::getEventMap(c.id), c.map) << "event " << c.id;
        EXPECT_EQ(EventDescription::getEventReward(c.id), c.reward) << "event " << c.id;
    }
}

TEST(EventDescription, UnknownEventsFallBack) {
    for (int id : {18, -1, 1000}) {
        EXPECT_EQ(EventDescription::getEventName(id), "") << id;
        // USA is also the map of event 0, so the map alone doesn't reveal an unknown id, whereas
        // the empty name does.
        EXPECT_EQ(EventDescription::getEventMap(id), GameData::USA) << id;
        EXPECT_EQ(EventDescription::getEventReward(id), EventReward(8000, 3500, 900)) << id;
    }
}

} // namespace
} // namespace vantorel
