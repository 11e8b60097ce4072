/*
 * Covers the JSON text of car and level records on its way from setter to store and back. A setter
 * rewrites the whole record under a key ending in its index, and load reads it again. fromText
 * answers with no value when the text does not fit, and load then falls back to first-run values.
 */
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "data/car_profile.hpp"
#include "data/map_profile.hpp"
#include "engine/core/log.hpp"
#include "profile_fixture.hpp"

namespace vantorel {
namespace {

using RecordTest = fixtures::ProfileTest;

TEST(CarRecordText, MembersReadByNameWithMissingAsZeroAndWrongTypeFailing) {
    struct Case {
        const char* text;
        std::optional<CarProfileData> expected;
    };
    // Unknown members are skipped whatever their type, but a known member that is not a whole
    // number within int range fails the entire record. Nothing is kept from the members that did
    // parse.
    const Case cases[] = {
        {R"({"b":1,"a":2,"s":3,"h":4,"n":1,"c":6,"bc":65})", CarProfileData{1, 2, 3, 4, 1, 6, 65}},
        {R"({"bc":3,"b":1})", CarProfileData{1, 0, 0, 0, 0, 0, 3}},
        {R"({"b":1,"wheels":"big"})", CarProfileData{1, 0, 0, 0, 0, 0, 0}},
        {"{}", CarProfileData{}},
        {R"({"b":true})", std::nullopt},
        {R"({"a":1.5})", std::nullopt},
        {R"({"c":null})", std::nullopt},
        {R"({"s":99999999999})", std::nullopt},
        {"[1,2]", std::nullopt},
        {"7", std::nullopt},
        {"", std::nullopt},
        {R"({"b":1)", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(CarProfileData::fromText(c.text), c.expected);
    }
    // The outer parentheses stop the preprocessor from splitting the macro arguments at the commas
    // inside the braces.
    EXPECT_EQ(MapProfileData::fromText(R"({"s":1,"m":3})"), (MapProfileData{3, 0, 1}));
    EXPECT_EQ(MapProfileData::fromText(R"({"m":"3"})"), std::nullopt);
}

TEST_F(RecordTest, CarPropertyWritesSaveTheWholeRecordInMemberOrder) {
    CarProfile car(7);
    car.IsBought(true);
    EXPECT_EQ(store.getString("carStatus_7"), R"({"b":1,"a":0,"s":0,"h":0,"n":0,"c":0,"bc":0})");
    car.boughtColor(3);
    // 35 modulo 32 is 3, so both calls set the same bit and the mask saved later is 8.
    car.boughtColor(35); // wraps to bit 3 as well
    EXPECT_TRUE(car.isColorBought(3));
    EXPECT_FALSE(car.isColorBought(2));
    EXPECT_EQ(store.getString("carStatus_7"), R"({"b":1,"a":0,"s":0,"h":0,"n":0,"c":0,"bc":0})")
        << "a bought colour waits for the next save";
    car.Acceleration(1);
    car.Speed(2);
    car.Handling(3);
    car.Nitro(4);
    car.Color(3);
    EXPECT_EQ(store.getString("carStatus_7"), R"({"b":1,"a":1,"s":2,"h":3,"n":4,"c":3,"bc":8})");
    // Giving up the car clears only b; upgrades and colours stay in the record, as the reload
    // shows.
    car.IsBought(false);
    EXPECT_FALSE(car.IsBought());

    CarProfile loaded(7);
    loaded.load();
    EXPECT_EQ(loaded.carProfileData, (CarProfileData{0, 1, 2, 3, 4, 3, 8}));
    // None of these setters flushes, so writing the store out is left to the caller.
    EXPECT_EQ(store.flushCount(), 0);
}

TEST_F(RecordTest, OnlyABoughtFlagOfExactlyOneCountsAsBought) {
    store.setString("carStatus_4", R"({"b":2})");
    CarProfile car(4);
    car.load();
    EXPECT_FALSE(car.IsBought());
}

TEST_F(RecordTest, LevelPropertyWritesSaveTheRecord) {
    MapProfile map(42);
    map.MainMission(2);
    map.SecondMission(true);
    EXPECT_EQ(store.getString("mapStatus_42"), R"({"m":2,"f":0,"s":1})");
    // Stars are m plus one for each bonus flag equal to 1: here 2 + 0 + 1.
    EXPECT_EQ(map.stars(), 3);
    map.FirstMission(true);
    EXPECT_EQ(map.stars(), 4);
    store.setString("mapStatus_42", R"({"m":3,"f":2,"s":1})");
    map.load();
    EXPECT_FALSE(map.FirstMission()) << "only 1 means done";
    EXPECT_EQ(map.stars(), 4);
}

TEST_F(RecordTest, UnreadableRecordResetsToItsOwnFirstRunValues) {
    store.setString("carStatus_0", "oops");
    store.setString("carStatus_1", "oops");
    CarProfile starter(0), other(1);
    // Set in memory only, so the 0 read after load proves that a failed load clears old values.
    other.carProfileData.a = 3;
    engine::LogCapture log;
    starter.load();
    other.load();
    EXPECT_EQ(log.count("unreadable"), 2u);
    // Car 0 starts out owned, so its reset differs from that of the other cars.
    EXPECT_TRUE(starter.IsBought());
    EXPECT_FALSE(other.IsBought());
    EXPECT_EQ(other.Acceleration(), 0);
    // load also writes the reset record back, replacing the unreadable text.
    EXPECT_EQ(store.getString("carStatus_1"), R"({"b":0,"a":0,"s":0,"h":0,"n":0,"c":0,"bc":0})");
}

} // namespace
} // namespace vantorel
