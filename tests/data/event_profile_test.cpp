/*
 * Tests the list of timed events: its JSON text, the generation of new events, the pruning of
 * ended ones and the recording of race places. The list lives in memory and is written as one
 * string under "eventData", with a copy of that text kept in the profile. Generation flushes the
 * store, while a plain save or a finished race only sets the key. A finish of 1 to 3 counts as
 * placed; other values leave the event unfinished, and this decides both how many events are added
 * and which ended ones survive. Time and randomness come from a manual clock and a fixed seed.
 */
#include "data/event_profile.hpp"

#include <set>

#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/platform/wall_clock.hpp"
#include "engine/prefs/memory_preference_store.hpp"

namespace vantorel {
namespace {

const engine::DateTime T0 = engine::DateTime::fromCivil(2024, 7, 1, 9, 30, 0);

class EventProfileTest : public ::testing::Test {
protected:
    engine::MemoryPreferenceStore store;
    engine::ManualWallClock clock{T0};
    EventProfile events;

    // The store must be installed before a test touches the profile, and the fixed seed makes the
    // drawn ids and durations repeatable.
    void SetUp() override {
        engine::Preferences::install(&store);
        engine::Random::seed(17);
    }
    // The store is a member of this fixture and dies with it, so the global pointer has to be
    // cleared or it would dangle into the next test.
    void TearDown() override { engine::Preferences::install(nullptr); }

    // Builds an event that began 30 hours before T0, so tests vary just the id, the finish and the
    // end.
    static EventProfileData event(int id, int finish, engine::DateTime end) {
        return {id, finish, T0.addHours(-30).toText(), end.toText()};
    }
    // A set drops duplicates, so comparing its size with the list's size shows whether ids repeat.
    static std::set<int> ids(const std::vector<EventProfileData>& list) {
        std::set<int> s;
        for (const auto& e : list) s.insert(e.id);
        return s;
    }
};

TEST_F(EventProfileTest, ListTextIsACompactArrayInDeclarationOrder) {
    events.saveDefaultValue();
    EXPECT_EQ(store.getString("eventData"), "[]");

    // Start and end are plain text to the writer: "a" and "b" are stored unchanged although they
    // are no dates.
    events.eventProfileList = {{4, 0, "07/01/2024 09:30:00", "07/02/2024 21:30:00"}, {11, 2, "a", "b"}};
    events.saveEventProfileData();
    const std::string text =
        R"([{"id":4,"finish":0,"start":"07/01/2024 09:30:00","end":"07/02/2024 21:30:00"},{"id":11,"finish":2,"start":"a","end":"b"}])";
    EXPECT_EQ(store.getString("eventData"), text);
    EXPECT_EQ(events.eventProfileData, text);
    EXPECT_EQ(store.flushCount(), 0);

    EventProfile reloaded;
    reloaded.load();
    EXPECT_EQ(reloaded.eventProfileList, events.eventProfileList);
    EXPECT_EQ(reloaded.eventProfileData, text);
}

TEST_F(EventProfileTest, UnreadableListLoadsEmpty) {
    struct Case {
        const char* text;
        bool logged;
    };
    const Case cases[] = {{"", false},          {"garbage", true},           {R"({"id":1})", true},
                          {"[1]", true},        {R"([{"id":"1"}])", true},   {R"([{"id":1,"finish":0,"end":7}])", true},
                          {"[{\"id\":1},", true}};
    for (const auto& c : cases) {
        store.setString("eventData", c.text);
        engine::LogCapture log;
        EventProfile loaded;
        // The stale entry proves that a failed load clears the list instead of leaving the old
        // contents.
        loaded.eventProfileList.push_back({});
        loaded.load();
        EXPECT_TRUE(loaded.eventProfileList.empty()) << c.text;
        EXPECT_EQ(!log.lines().empty(), c.logged) << c.text;
    }
}

TEST_F(EventProfileTest, MissingMembersReadEmptyAndUnknownOnesAreIgnored) {
    store.setString("eventData", R"([{"end":"x","id":9,"bonus":[1,2]},{}])");
    events.load();
    ASSERT_EQ(events.eventProfileList.size(), 2u);
    // Members are matched by name, so their order is free; a missing number reads 0 and a missing
    // text reads empty.
    EXPECT_EQ(events.eventProfileList[0], (EventProfileData{9, 0, "", "x"}));
    EXPECT_EQ(events.eventProfileList[1], (EventProfileData{0, 0, "", ""}));
}

TEST_F(EventProfileTest, ListThatCannotBeWrittenIsDroppedAndTheKeyKeepsTheLastText) {
    events.eventProfileList = {event(1, 0, T0)};
    events.saveEventProfileData();
    const std::string before = store.getString("eventData");

    events.eventProfileList.push_back({2, 0, "\xff\xfe", "bad"}); // not UTF-8: the writer throws
    engine::LogCapture log;
    events.saveEventProfileData();
    EXPECT_TRUE(log.contains("Event list"));
    // After a failed write the memory list is emptied, yet the key and the cached text both keep
    // the last good version, so a later load() could still bring event 1 back.
    EXPECT_TRUE(events.eventProfileList.empty());
    EXPECT_EQ(store.getString("eventData"), before);
    EXPECT_EQ(events.eventProfileData, before);
}

TEST_F(EventProfileTest, GenerationFillsAnEmptyListWithThreeDistinctEvents) {
    events.generateEventData();
    ASSERT_EQ(events.eventProfileList.size(), 3u);
    EXPECT_EQ(ids(events.eventProfileList).size(), 3u);
    for (const auto& e : events.eventProfileList) {
        EXPECT_GE(e.id, 0);
        EXPECT_LT(e.id, EventProfile::NUMBER_EVENT);
        EXPECT_EQ(e.finish, 0);
        EXPECT_EQ(e.start, T0.toText());
    }
    EXPECT_EQ(store.flushedString("eventData"), EventProfile::toText(events.eventProfileList));
    EXPECT_EQ(store.flushCount(), 1);
}

// Both ends of the range are included, which gives 47 - 12 + 1 = 36 different durations. 400
// rounds of three events are 1200 draws, plenty to meet them all.
TEST_F(EventProfileTest, EventsLastTwelveToFortySevenWholeHours) {
    std::set<std::int64_t> hours;
    for (int i = 0; i < 400; ++i) {
        // Without clearing, the three open events of the first round would stop further ones from
        // being added.
        events.eventProfileList.clear();
        events.generateEventData();
        for (const auto& e : events.eventProfileList) {
            auto start = engine::DateTime::parse(e.start);
            auto end = engine::DateTime::parse(e.end);
            ASSERT_TRUE(start && end);
            ASSERT_EQ(end->secondsSince(*start) % 3600, 0);
            hours.insert(end->secondsSince(*start) / 3600);
        }
    }
    EXPECT_EQ(*hours.begin(), 12);
    EXPECT_EQ(*hours.rbegin(), 47);
    EXPECT_EQ(hours.size(), 36u);
}

TEST_F(EventProfileTest, GenerationTopsUpUnfinishedEventsWithIdsNotInTheList) {
    struct Case {
        const char* name;
        std::vector<int> finishes; // events 0, 1, 2... with these finish values
        size_t added;
    };
    // Generation tops the unfinished events up to three. {0, 0, 2} has two unfinished, so one is
    // added; {1, 2, 3} has none, so three are; with four unfinished nothing is added or removed.
    const Case cases[] = {
        {"two open, one placed second", {0, 0, 2}, 1},
        {"place four and worse stay unfinished", {5, 4, 0}, 0},
        {"three placed", {1, 2, 3}, 3},
        {"one open", {0}, 2},
        {"more than three open", {0, 0, 0, 6}, 0},
    };
    for (const auto& c : cases) {
        for (int seed = 0; seed < 20; ++seed) {
            engine::Random::seed(seed);
            events.eventProfileList.clear();
            // Spaced ids 0, 5, 10 and 15 lie within the range that generation draws from, so a
            // draw that ignored the current list could repeat one.
            for (size_t i = 0; i < c.finishes.size(); ++i)
                events.eventProfileList.push_back(event(static_cast<int>(i) * 5, c.finishes[i], T0.addHours(5)));
            const auto before = events.eventProfileList;
            const int flushes = store.flushCount();

            events.generateEventData();
            ASSERT_EQ(events.eventProfileList.size(), before.size() + c.added) << c.name;
            // New events go to the end, and existing ones keep their place and contents.
            EXPECT_TRUE(std::equal(before.begin(), before.end(), events.eventProfileList.begin())) << c.name;
            EXPECT_EQ(ids(events.eventProfileList).size(), events.eventProfileList.size()) << c.name;
            EXPECT_EQ(store.flushCount(), flushes + 1) << c.name;
        }
    }
}

TEST_F(EventProfileTest, ExhaustedPoolAddsNothingButStillWrites) {
    // Ids 0 to 16 are all placed first, so three new events are wanted but one id remains. On the
    // second call event 17 is open and two are wanted, yet the pool is empty.
    for (int id = 0; id < EventProfile::NUMBER_EVENT - 1; ++id) events.eventProfileList.push_back(event(id, 1, T0));
    events.generateEventData();
    ASSERT_EQ(events.eventProfileList.size(), 18u);
    EXPECT_EQ(events.eventProfileList.back().id, 17); // the only id left
    events.generateEventData();
    EXPECT_EQ(events.eventProfileList.size(), 18u);
    EXPECT_EQ(store.flushedString("eventData"), EventProfile::toText(events.eventProfileList));
}

// An event ending exactly now is still kept; one second earlier it is dropped unless its finish is
// 1 to 3. An end that cannot be read as a date keeps the event, and a finish of -1 gives no
// protection.
TEST_F(EventProfileTest, PruningDropsEndedEventsUnlessPlacedInTheTopThree) {
    struct Case {
        int finish;
        std::string end;
        bool kept;
    };
    const Case cases[] = {
        {0, T0.addSeconds(-1).toText(), false}, {0, T0.toText(), true},    {0, T0.addHours(3).toText(), true},
        {5, T0.addSeconds(-1).toText(), false}, {4, T0.addDays(-9).toText(), false},
        {1, T0.addDays(-9).toText(), true},     {2, T0.addSeconds(-1).toText(), true},
        {3, T0.addSeconds(-1).toText(), true},  {0, "not a date", true},   {0, "", true},
        {-1, T0.addSeconds(-1).toText(), false},
    };
    // The id is the case's index, so the ids left after pruning name the surviving cases and also
    // show that order is preserved.
    for (size_t i = 0; i < std::size(cases); ++i)
        events.eventProfileList.push_back({static_cast<int>(i), cases[i].finish, T0.toText(), cases[i].end});

    events.updateEventProfileData();
    std::vector<int> expected;
    for (size_t i = 0; i < std::size(cases); ++i)
        if (cases[i].kept) expected.push_back(static_cast<int>(i));
    std::vector<int> kept;
    for (const auto& e : events.eventProfileList) kept.push_back(e.id);
    EXPECT_EQ(kept, expected);
    EXPECT_EQ(store.flushedString("eventData"), EventProfile::toText(events.eventProfileList));
}

TEST_F(EventProfileTest, FinishKeepsTheBestPlaceAndWritesItForTheRaceFlush) {
    struct Case {
        int finish, order, expected;
    };
    // Lower is better, but 0 means no result yet: {0, 6} gives 6, whereas {2, 6} keeps 2 and {5,
    // 4} improves to 4.
    const Case cases[] = {{2, 6, 2}, {2, 1, 1}, {0, 6, 6}, {5, 4, 4}, {5, 5, 5}, {1, 3, 1}};
    for (const auto& c : cases) {
        // Two entries share id 4 to show that the update does not stop at the first match; event 7
        // in between must stay untouched.
        events.eventProfileList = {event(4, c.finish, T0), event(7, 0, T0), event(4, 0, T0)};
        events.finishEvent(4, c.order);
        EXPECT_EQ(events.eventProfileList[0].finish, c.expected) << c.finish << " " << c.order;
        EXPECT_EQ(events.eventProfileList[1].finish, 0);
        EXPECT_EQ(events.eventProfileList[2].finish, c.order); // every event of that id
        EXPECT_EQ(store.getString("eventData"), EventProfile::toText(events.eventProfileList));
    }
    // Finishing an event sets the key without flushing, so the text stays pending until something
    // else flushes the store.
    EXPECT_EQ(store.flushCount(), 0);
}

TEST_F(EventProfileTest, QueriesOverTheList) {
    events.eventProfileList = {event(3, 0, T0), event(8, 2, T0), event(12, 4, T0), event(15, 1, T0)};
    // Finishes 0 and 4 count as unfinished, 2 and 1 do not.
    EXPECT_EQ(events.getNumberUnfinishedEvent(), 2);
    EXPECT_TRUE(events.isHasEvent(8));
    EXPECT_TRUE(events.isHasEvent(15));
    EXPECT_FALSE(events.isHasEvent(4));
    EXPECT_FALSE(events.isHasEvent(-1));
}

} // namespace
} // namespace vantorel
