/*
 * Checks that offers are generated, stored, pruned and looked up as expected, using an in-memory
 * preference store and a hand-driven clock. Tests set the offer list directly or let
 * generateOfferData fill it, then compare it with the text under the offerData key. Ownership is
 * read from the global ProfileManager::userProfile, so the fixture builds that profile before the
 * offer calls run. getString shows the latest write and flushedString what a flush has committed;
 * the difference pins down which calls flush.
 */
#include "data/offer_profile.hpp"

#include <algorithm>
#include <memory>
#include <set>

#include <gtest/gtest.h>

#include "data/game_data.hpp"
#include "data/id_pool.hpp"
#include "data/profile_manager.hpp"
#include "data/user_profile.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/platform/wall_clock.hpp"
#include "engine/prefs/memory_preference_store.hpp"

namespace vantorel {
namespace {

// One hour before New Year, so date arithmetic and date text must carry into the next year: two
// hours later is 01/01/2025 01:00:00.
const engine::DateTime T0 = engine::DateTime::fromCivil(2024, 12, 31, 23, 0, 0);
// Offer cars by offer index.
const int OFFER_CARS[10] = {3, 12, 8, 6, 7, 11, 14, 4, 10, 5};

class OfferProfileTest : public ::testing::Test {
protected:
    engine::MemoryPreferenceStore store;
    engine::ManualWallClock clock{T0};
    OfferProfile offers;

    // The store is installed first because profile setters such as IsBought(true) write through
    // it. Car 0 is owned from the start but is not in OFFER_CARS, so all ten offer cars begin
    // unowned.
    void SetUp() override {
        engine::Preferences::install(&store);
        engine::Random::seed(5);
        ProfileManager::resetForTests();
        ProfileManager::userProfile = std::make_unique<UserProfile>();
        ProfileManager::userProfile->carProfile[0].IsBought(true);
    }
    void TearDown() override {
        ProfileManager::resetForTests();
        engine::Preferences::install(nullptr);
    }

    static void own(int car) { ProfileManager::userProfile->carProfile[static_cast<size_t>(car)].IsBought(true); }
    // The start lies two hours before T0, which tells an offer built here from a generated one,
    // whose start is the current time.
    static OfferProfileData offer(int car, engine::DateTime end) { return {car, T0.addHours(-2).toText(), end.toText()}; }
    // A multiset ignores list order but keeps repeats, which matters when one car is offered
    // twice.
    static std::multiset<int> cars(const std::vector<OfferProfileData>& list) {
        std::multiset<int> s;
        for (const auto& o : list) s.insert(o.id);
        return s;
    }
};

TEST_F(OfferProfileTest, OfferIndexAndCarConvertBothWays) {
    for (int index = 0; index < 10; ++index) {
        EXPECT_EQ(OfferProfile::convertIntToCarID(index), OFFER_CARS[index]) << index;
        EXPECT_EQ(OfferProfile::convertCarIDtoInt(OFFER_CARS[index]), index) << index;
    }
    // An index out of range falls back to the car at index 0. The reverse lookup also answers 0
    // for a car that is not an offer car, so a result of 0 does not by itself mean car 3.
    for (int bad : {-1, 10, 99}) EXPECT_EQ(OfferProfile::convertIntToCarID(bad), GameData::BUGATTI_VEYRON) << bad;
    for (int never : {0, 1, 2, 9, 13, -4, 15}) EXPECT_EQ(OfferProfile::convertCarIDtoInt(never), 0) << never;
}

TEST_F(OfferProfileTest, ListTextRoundTrips) {
    offers.saveDefaultValue();
    EXPECT_EQ(store.getString("offerData"), "[]");

    // Dates are kept as plain text and not validated on this path: an empty start and an end of
    // "x" both survive the round trip.
    offers.offerProfileList = {{12, "12/31/2024 23:00:00", "01/02/2025 11:00:00"}, {5, "", "x"}};
    offers.saveOfferProfileData();
    const std::string text =
        R"([{"id":12,"start":"12/31/2024 23:00:00","end":"01/02/2025 11:00:00"},{"id":5,"start":"","end":"x"}])";
    EXPECT_EQ(store.getString("offerData"), text);
    EXPECT_EQ(store.flushCount(), 0);

    OfferProfile reloaded;
    reloaded.load();
    EXPECT_EQ(reloaded.offerProfileList, offers.offerProfileList);
    EXPECT_EQ(reloaded.offerProfileData, text);
}

TEST_F(OfferProfileTest, UnreadableListLoadsEmpty) {
    struct Case {
        const char* text;
        bool logged;
    };
    // Empty text counts as an empty list and stays silent. Text that is not an array of well-typed
    // objects is logged, and one bad element rejects the list.
    const Case cases[] = {{"", false},     {"[", true},  {"{}", true}, {R"(["3"])", true},
                          {R"([{"id":true}])", true}, {R"([{"id":3,"start":0}])", true}};
    for (const auto& c : cases) {
        store.setString("offerData", c.text);
        engine::LogCapture log;
        OfferProfile loaded;
        // The leftover entry makes the empty result meaningful: load has to clear the list even
        // when it cannot read the text.
        loaded.offerProfileList.push_back({});
        loaded.load();
        EXPECT_TRUE(loaded.offerProfileList.empty()) << c.text;
        EXPECT_EQ(!log.lines().empty(), c.logged) << c.text;
    }
    // Unknown members are ignored and absent dates read as empty text, so this record is accepted.
    store.setString("offerData", R"([{"id":8,"unknown":1}])");
    offers.load();
    ASSERT_EQ(offers.offerProfileList.size(), 1u);
    EXPECT_EQ(offers.offerProfileList[0], (OfferProfileData{8, "", ""}));
}

TEST_F(OfferProfileTest, ListThatCannotBeWrittenIsDroppedAndTheKeyKeepsTheLastText) {
    offers.offerProfileList = {offer(3, T0)};
    offers.saveOfferProfileData();
    const std::string before = store.getString("offerData");
    // A lone 0xC3 byte is an unfinished UTF-8 sequence, which cannot be written as JSON text. The
    // valid car 3 offer leaves memory along with it, but the stored text still holds that offer.
    offers.offerProfileList.push_back({4, "ok", "\xc3"});
    engine::LogCapture log;
    offers.saveOfferProfileData();
    EXPECT_TRUE(log.contains("Offer list"));
    EXPECT_TRUE(offers.offerProfileList.empty());
    EXPECT_EQ(store.getString("offerData"), before);
}

TEST_F(OfferProfileTest, UnownedCarsAreCountedAndPooledInRandomOrder) {
    EXPECT_EQ(offers.getNumberOfferCanGenerated(), 10);
    for (int car : {3, 8, 5}) own(car);
    own(GameData::MARUSSIA_B2); // not an offer car
    EXPECT_EQ(offers.getNumberOfferCanGenerated(), 7);

    // Seven cars can be ordered in 5040 ways, so thirty identical orders would be practically
    // impossible with a working shuffle. The multiset check inside the loop holds the contents
    // fixed while the order varies.
    std::set<std::vector<int>> orders;
    for (int i = 0; i < 30; ++i) {
        ID_Pool pool(4); // whatever it held is replaced
        offers.addCarOfferID(pool);
        std::vector<int> order;
        for (const auto& u : pool.idList) order.push_back(u.id);
        ASSERT_EQ(std::multiset<int>(order.begin(), order.end()), (std::multiset<int>{12, 6, 7, 11, 14, 4, 10}));
        orders.insert(order);
    }
    EXPECT_GT(orders.size(), 1u);
}

TEST_F(OfferProfileTest, GenerationOffersOnlyUnownedCars) {
    struct Case {
        const char* name;
        std::vector<int> owned;
        size_t active; // offers of car 3 already in the list
        size_t added;
    };
    // Generation fills the list up to three, limited by the unowned cars: the number added is the
    // smaller of 3 - active and that count. Eight of ten owned adds 2; two already active adds 1.
    const Case cases[] = {
        {"nothing owned", {}, 0, 3},
        {"eight of ten owned", {3, 12, 8, 6, 7, 11, 14, 4}, 0, 2},
        {"nine owned", {3, 12, 8, 6, 7, 11, 14, 4, 10}, 0, 1},
        {"one active tops up two", {}, 1, 2},
        {"two active tops up one", {}, 2, 1},
    };
    for (const auto& c : cases) {
        for (int seed = 0; seed < 15; ++seed) {
            // Running SetUp again replaces the user profile, so cars owned in the previous round
            // do not carry over. It also seeds with 5, so the loop's own seed has to come after
            // it.
            SetUp();
            engine::Random::seed(seed);
            for (int car : c.owned) own(car);
            offers.offerProfileList.assign(c.active, offer(3, T0.addHours(5)));
            offers.generateOfferData();
            ASSERT_EQ(offers.offerProfileList.size(), c.active + c.added) << c.name;
            // Distinctness is checked among the new entries alone, because a top-up may draw a car
            // that is already listed.
            std::set<int> distinct;
            for (size_t i = c.active; i < offers.offerProfileList.size(); ++i) {
                const auto& o = offers.offerProfileList[i];
                EXPECT_TRUE(std::count(std::begin(OFFER_CARS), std::end(OFFER_CARS), o.id)) << o.id;
                EXPECT_FALSE(ProfileManager::userProfile->carProfile[static_cast<size_t>(o.id)].IsBought()) << c.name;
                EXPECT_EQ(o.start, T0.toText());
                distinct.insert(o.id);
            }
            EXPECT_EQ(distinct.size(), c.added) << c.name;
            EXPECT_EQ(store.flushedString("offerData"), OfferProfile::toText(offers.offerProfileList));
        }
    }
}

TEST_F(OfferProfileTest, OffersLastTwentyFourToOneHundredNineteenHours) {
    std::set<std::int64_t> hours;
    for (int i = 0; i < 800; ++i) {
        // A list that already holds three offers gets no new ones, so it is emptied before each
        // round.
        offers.offerProfileList.clear();
        offers.generateOfferData();
        for (const auto& o : offers.offerProfileList) {
            auto start = engine::DateTime::parse(o.start);
            auto end = engine::DateTime::parse(o.end);
            ASSERT_TRUE(start && end);
            ASSERT_EQ(end->secondsSince(*start) % 3600, 0);
            hours.insert(end->secondsSince(*start) / 3600);
        }
    }
    // 800 rounds of three offers give 2400 draws over 96 possible durations, enough to reach both
    // ends. The set is ordered, so its first and last elements are the shortest and longest.
    EXPECT_EQ(*hours.begin(), 24);
    EXPECT_EQ(*hours.rbegin(), 119);
}

TEST_F(OfferProfileTest, AllCarsOwnedStillWritesAndFlushes) {
    for (int car : OFFER_CARS) own(car);
    store.setString("offerData", "stale");
    const int flushes = store.flushCount();
    // With no car left to offer, the empty list is still saved and flushed once, so the old text
    // does not linger.
    offers.generateOfferData();
    EXPECT_TRUE(offers.offerProfileList.empty());
    EXPECT_EQ(store.flushedString("offerData"), "[]");
    EXPECT_EQ(store.flushCount(), flushes + 1);
}

TEST_F(OfferProfileTest, ThreeActiveOffersWriteNothing) {
    offers.offerProfileList = {offer(3, T0), offer(4, T0), offer(5, T0)};
    store.setString("offerData", "untouched");
    const int flushes = store.flushCount();
    // A full list returns before saving, which is why text that is not even a list survives in the
    // key.
    offers.generateOfferData();
    EXPECT_EQ(offers.offerProfileList.size(), 3u);
    EXPECT_EQ(store.getString("offerData"), "untouched");
    EXPECT_EQ(store.flushCount(), flushes);
}

TEST_F(OfferProfileTest, TopUpMayRepeatACarAlreadyOnOffer) {
    // Only car 12 unowned and already offered: the top-up offers it again.
    for (int car : OFFER_CARS)
        if (car != 12) own(car);
    // One slot is taken and the pool holds a single car, so the list ends at two offers, not
    // three.
    offers.offerProfileList = {offer(12, T0.addHours(4))};
    offers.generateOfferData();
    EXPECT_EQ(cars(offers.offerProfileList), (std::multiset<int>{12, 12}));
}

TEST_F(OfferProfileTest, PruningDropsEndedOffersAndOneOfferPerOwnedCar) {
    offers.offerProfileList = {
        offer(3, T0.addSeconds(-1)), // ended
        offer(4, T0),                // ends now: kept
        {6, "", "garbled"},          // unreadable end: kept
        offer(8, T0.addHours(10)),   // bought: dropped
        offer(8, T0.addHours(20)),   // second offer of the same bought car: kept this call
        offer(11, T0.addHours(1)),
    };
    own(8);
    // One call removes a single offer per bought car, the first match. The 10-hour offer for car 8
    // goes, and the 20-hour one moves up to index 2 and stays until the next call.
    offers.updateOfferProfileData();
    EXPECT_EQ(cars(offers.offerProfileList), (std::multiset<int>{4, 6, 8, 11}));
    EXPECT_EQ(offers.offerProfileList[2].end, T0.addHours(20).toText());
    EXPECT_EQ(store.flushedString("offerData"), OfferProfile::toText(offers.offerProfileList));

    offers.updateOfferProfileData();
    EXPECT_EQ(cars(offers.offerProfileList), (std::multiset<int>{4, 6, 11}));

    // The end time is inclusive: car 4's offer survives while the clock reads T0 and goes one
    // second later. The unreadable end gives nothing to compare, so car 6 stays through all three
    // calls.
    clock.advanceSeconds(1);
    offers.updateOfferProfileData();
    EXPECT_EQ(cars(offers.offerProfileList), (std::multiset<int>{6, 11}));
}

TEST_F(OfferProfileTest, LookupByOfferIndex) {
    // Index 6 is car 14 and index 0 is car 3. With two offers for car 3, the lookup returns the
    // earlier list entry, which ends two hours after T0.
    offers.offerProfileList = {offer(14, T0.addHours(1)), offer(3, T0.addHours(2)), offer(3, T0.addHours(3))};
    EXPECT_TRUE(offers.isHasOfferID(6));   // PORSCHE_911
    EXPECT_FALSE(offers.isHasOfferID(7));  // FERRARI_458_ITALIA
    EXPECT_TRUE(offers.isHasOfferID(42));  // maps to BUGATTI_VEYRON
    auto first = offers.getOfferData(0);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->end, T0.addHours(2).toText());
    EXPECT_FALSE(offers.getOfferData(1));
}

} // namespace
} // namespace vantorel
