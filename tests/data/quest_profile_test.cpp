/*
 * Covers the life of the daily, VIP and random quests: generation from seeded random numbers,
 * progress after a race, storage as JSON text, and replacement once 24 hours have passed. A
 * QuestProfile holds three items that each save under their own key, while lastGenQuest stores the
 * time of the last generation and decides on load whether to keep or replace them. Progress also
 * depends on the GameData race values and the player's VIP level, and replacement resets counters
 * in two other profiles, so the fixture supplies all of these before a quest call.
 */
#include "data/quest_profile.hpp"

#include <climits>
#include <map>
#include <memory>
#include <set>

#include <gtest/gtest.h>

#include "data/achievement_profile.hpp"
#include "data/daily_bonus_profile.hpp"
#include "data/game_data.hpp"
#include "data/profile_manager.hpp"
#include "data/user_profile.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/platform/wall_clock.hpp"
#include "engine/prefs/memory_preference_store.hpp"

namespace vantorel {
namespace {

const engine::DateTime T0 = engine::DateTime::fromCivil(2024, 3, 10, 12, 0, 0);

class QuestProfileTest : public ::testing::Test {
protected:
    engine::MemoryPreferenceStore store;
    engine::ManualWallClock clock{T0};

    // Some tests call this again inside a loop, so it returns the store and the clock to their
    // starting state instead of relying on fresh members. The store is installed before the
    // profiles are built, because they read and write through it.
    void SetUp() override {
        store = engine::MemoryPreferenceStore{};
        clock.set(T0);
        engine::Preferences::install(&store);
        engine::Random::seed(20240310);
        GameData::resetForTests();
        ProfileManager::resetForTests();
        ProfileManager::userProfile = std::make_unique<UserProfile>();
        ProfileManager::achievementProfile = std::make_unique<AchievementProfile>();
        ProfileManager::dailyBonusProfile = std::make_unique<DailyBonusProfile>();
    }
    void TearDown() override {
        ProfileManager::resetForTests();
        GameData::resetForTests();
        engine::Preferences::install(nullptr);
    }

    // Rewards and the receive flag keep their default values, as progress tests need just the
    // kind, progress and aim.
    static QuestProfileData quest(int id, int progress, int aim) {
        QuestProfileData d;
        d.id = id;
        d.progress = progress;
        d.aim = aim;
        return d;
    }
};

TEST_F(QuestProfileTest, RecordTextIsCompactInDeclarationOrder) {
    QuestProfileData d{3, 0, 75, 4210, 5, false};
    EXPECT_EQ(d.toText(), R"({"id":3,"progress":0,"aim":75,"money":4210,"cash":5,"receive":false})");
    EXPECT_EQ(QuestProfileData::fromText(d.toText()), d);
}

TEST_F(QuestProfileTest, RecordReadingMatchesMembersByName) {
    // Missing members read 0/false, unknown ones are ignored, order does not matter.
    auto d = QuestProfileData::fromText(R"({"receive":true,"aim":9,"extra":"x"})");
    ASSERT_TRUE(d);
    EXPECT_EQ(*d, (QuestProfileData{0, 0, 9, 0, 0, true}));

    // Text that is not a JSON object is refused, and so is one wrongly typed member, with no
    // partial result. The last case is valid JSON, but 4294967296 does not fit an int.
    for (const char* bad : {"", "not json", "[1,2]", "7", R"({"id":"3"})", R"({"receive":1})", R"({"aim":1.5})",
                            R"({"money":4294967296})"})
        EXPECT_FALSE(QuestProfileData::fromText(bad)) << bad;
}

TEST_F(QuestProfileTest, GeneratedQuestsStayInsideTheirRanges) {
    // The bounds start at opposite extremes, so the first value added sets both.
    struct Seen { int lo = INT_MAX, hi = INT_MIN; void add(int v) { lo = std::min(lo, v); hi = std::max(hi, v); } };
    // Ranges are half-open: kind 2 with {2, 7} yields aims from 2 to 6.
    const std::map<int, std::pair<int, int>> aimRange{{0, {30, 60}},   {1, {120, 180}}, {2, {2, 7}},   {3, {60, 120}},
                                                      {4, {500, 5000}}, {5, {30, 80}},  {6, {300, 500}}, {7, {50, 150}}};
    struct Rewards { int moneyLo, moneyHi, cashLo, cashHi; };
    // Indexed by the type passed to generateQuest. VIP quests use type 1, with cash from 4 to 9,
    // and random quests use type 2, with cash from 1 to 3.
    const Rewards rewards[3] = {{2000, 6000, 0, 2}, {4000, 10000, 4, 10}, {1000, 8000, 1, 4}};

    std::map<int, Seen> aims;
    for (int type = 0; type < 3; ++type) {
        Seen money, cash;
        for (int i = 0; i < 4000; ++i) {
            // Starting from non-zero progress and a received reward proves that generation clears
            // both and does not rely on a fresh record.
            QuestProfileData d{5, 17, 17, 1, 1, true};
            d.generateQuest(type);
            ASSERT_EQ(d.progress, 0);
            ASSERT_FALSE(d.receive);
            ASSERT_TRUE(aimRange.count(d.id)) << d.id;
            aims[d.id].add(d.aim);
            money.add(d.money);
            cash.add(d.cash);
        }
        const auto& r = rewards[type];
        // Coin ranges span thousands of values, so 4000 draws need not hit the exact ends and only
        // the bounds are checked.
        EXPECT_GE(money.lo, r.moneyLo) << type;
        EXPECT_LT(money.hi, r.moneyHi) << type;
        // Small ranges: both ends are reached, the high bound never.
        EXPECT_EQ(cash.lo, r.cashLo) << type;
        EXPECT_EQ(cash.hi, r.cashHi - 1) << type;
    }
    ASSERT_EQ(aims.size(), 8u); // every kind is drawn
    for (const auto& [kind, range] : aimRange) {
        EXPECT_GE(aims[kind].lo, range.first) << kind;
        EXPECT_LT(aims[kind].hi, range.second) << kind;
    }
    EXPECT_EQ(aims[2].lo, 2);
    EXPECT_EQ(aims[2].hi, 6); // never 7 shortcuts
}

TEST_F(QuestProfileTest, GenerationDrawsKindAimCoinsCashInThatOrder) {
    // The expected quest is built by hand from the same seed. Each draw advances the shared
    // generator, so swapping two draws or adding one in generateQuest would change the values that
    // follow.
    engine::Random::seed(99);
    int id = engine::Random::range(0, 8);
    const int lows[8] = {30, 120, 2, 60, 500, 30, 300, 50};
    const int highs[8] = {60, 180, 7, 120, 5000, 80, 500, 150};
    int aim = engine::Random::range(lows[id], highs[id]);
    int money = engine::Random::range(4000, 10000);
    int cash = engine::Random::range(4, 10);

    engine::Random::seed(99);
    QuestProfileData d;
    d.generateQuest(1);
    EXPECT_EQ(d, (QuestProfileData{id, 0, aim, money, cash, false}));
}

TEST_F(QuestProfileTest, RaceAddsTheFigureOfTheQuestKind) {
    struct Case {
        const char* name;
        QuestProfileData before;
        QuestRaceTotals totals;
        bool goShortCut;
        int shortCuts;
        float topSpeed; // m/s
        int expected;
    };
    // Totals are given by position: air time, nitro time, drift time, coins, nitro pick-ups,
    // obstacles. Fractions are cut off, so 12.9 s of air time on top of 1 gives 13. Top speed is
    // converted to km/h and replaces lower progress instead of adding to it: 62.5 m/s times 3.6 is
    // 225, while 50 m/s is 180 and leaves 225 alone. Results stop at the aim, as 550 + 120 coins
    // ends at 600.
    const Case cases[] = {
        {"air time truncated", quest(0, 1, 59), {12.9f}, false, 0, 0, 13},
        {"nitro time truncated", quest(1, 0, 179), {0, 10.99f}, false, 0, 0, 10},
        {"shortcuts counted", quest(2, 1, 6), {}, true, 3, 0, 4},
        {"shortcuts need the flag", quest(2, 1, 6), {}, false, 3, 0, 1},
        {"drift 75.9 s adds 75", quest(3, 0, 119), {0, 0, 75.9f}, false, 0, 0, 75},
        {"coins clamp to aim", quest(4, 550, 600), {0, 0, 0, 120}, false, 0, 0, 600},
        {"nitro pick-ups", quest(5, 2, 79), {0, 0, 0, 0, 4}, false, 0, 0, 6},
        {"top speed raises", quest(6, 200, 499), {}, false, 0, 62.5f, 225},
        {"slower top speed keeps", quest(6, 225, 499), {}, false, 0, 50.0f, 225},
        {"top speed clamps", quest(6, 200, 300), {}, false, 0, 100.0f, 300},
        {"obstacles", quest(7, 40, 149), {0, 0, 0, 0, 0, 9}, false, 0, 0, 49},
        {"complete stays at aim", quest(3, 60, 60), {0, 0, 30.0f}, false, 0, 0, 60},
        {"other figures ignored", quest(0, 5, 59), {0, 30, 30, 300, 30, 30}, true, 5, 90.0f, 5},
        {"unknown kind unchanged", quest(12, 5, 59), {50, 50, 50, 50, 50, 50}, true, 5, 90.0f, 5},
        {"damaged progress no overflow", quest(4, INT_MAX - 1, INT_MAX), {0, 0, 0, 1000}, false, 0, 0, INT_MAX},
        {"huge air time saturates", quest(0, 0, 59), {1e30f}, false, 0, 0, 59},
    };
    for (const auto& c : cases) {
        // Shortcuts and top speed come from GameData and not from the race totals. They are set
        // for each case so that values from the previous case do not linger.
        GameData::isGoShortCut = c.goShortCut;
        GameData::numberGoShortCut = c.shortCuts;
        GameData::maxVelocityLimit = c.topSpeed;
        QuestProfileData d = c.before;
        d.updateQuest(c.totals, 0);
        EXPECT_EQ(d.progress, c.expected) << c.name;
        EXPECT_EQ(d.aim, c.before.aim) << c.name;
    }
}

TEST_F(QuestProfileTest, VipQuestWaitsForAVipLevelButIsStillWritten) {
    QuestProfile quests;
    quests.vipQuest.data = quest(3, 10, 100);
    quests.dailyQuest.data = quest(3, 10, 100);
    QuestRaceTotals race{0, 0, 20.5f};

    // Each race adds 20, because 20.5 is truncated per race: the daily quest goes 10, 30, 50, 70.
    // Summing first would have given 71. The stale text shows that the VIP record is saved on each
    // update even while its progress stands still.
    for (int i = 0; i < 3; ++i) {
        store.setString(QuestProfile::VIP_QUEST, "stale");
        quests.updateQuest(race);
        EXPECT_EQ(quests.vipQuest.data.progress, 10);
        EXPECT_EQ(store.getString(QuestProfile::VIP_QUEST), quests.vipQuest.data.toText());
    }
    EXPECT_EQ(quests.dailyQuest.data.progress, 70);

    // With a VIP level the same race now counts, taking the VIP quest from 10 to 30. Races run
    // before that are not credited afterwards.
    ProfileManager::userProfile->vipLevel = 2;
    quests.updateQuest(race);
    EXPECT_EQ(quests.vipQuest.data.progress, 30);
    EXPECT_EQ(store.getString(QuestProfile::DAILY_QUEST), quests.dailyQuest.data.toText());
    EXPECT_EQ(store.getString(QuestProfile::RANDOM_QUEST), quests.randomQuest.data.toText());
}

TEST_F(QuestProfileTest, UnfinishedCountIncludesTheVipQuest) {
    QuestProfile quests;
    // A quest is finished once progress reaches its aim, so the daily quest is done and the other
    // two remain. No VIP level is set here, yet the VIP quest still counts as unfinished.
    quests.dailyQuest.data = quest(0, 30, 30);
    quests.vipQuest.data = quest(0, 3, 30);
    quests.randomQuest.data = quest(0, 0, 30);
    EXPECT_EQ(quests.getNumberUnfinishedQuest(), 2);
    quests.randomQuest.data.progress = 30;
    EXPECT_EQ(quests.getNumberUnfinishedQuest(), 1);
    quests.vipQuest.data.progress = 30;
    EXPECT_EQ(quests.getNumberUnfinishedQuest(), 0);
    EXPECT_TRUE(quests.vipQuest.isComplete());
}

TEST_F(QuestProfileTest, ItemLoadReadsOrRegeneratesItsRecord) {
    struct Case {
        const char* name;
        const char* text; // nullptr: key absent
        bool keeps;
        bool logged;
    };
    // An absent or empty record is normal and replaced silently; damaged text is replaced too, but
    // logged.
    const Case cases[] = {
        {"valid record", R"({"id":4,"progress":100,"aim":600,"money":2500,"cash":1,"receive":true})", true, false},
        {"absent", nullptr, false, false},
        {"empty", "", false, false},
        {"not json", "{id:4", false, true},
        {"wrong member type", R"({"id":4,"receive":"yes"})", false, true},
        {"array", "[]", false, true},
    };
    for (const auto& c : cases) {
        store.deleteKey("randomQuest");
        if (c.text) store.setString("randomQuest", c.text);
        engine::LogCapture log;
        QuestProfileItem item("randomQuest", 2);
        item.load();
        if (c.keeps) {
            // The item is rewritten to text and compared with the input, so all six members must
            // have survived, including the received reward.
            EXPECT_EQ(item.data.toText(), c.text) << c.name;
        } else {
            // A fresh random quest, saved at once.
            EXPECT_EQ(item.data.progress, 0) << c.name;
            // Cash between 1 and 3 matches the range for type 2, which shows that the item passes
            // its own type to the generator.
            EXPECT_GE(item.data.cash, 1) << c.name;
            EXPECT_LE(item.data.cash, 3) << c.name;
            EXPECT_EQ(store.getString("randomQuest"), item.data.toText()) << c.name;
        }
        EXPECT_EQ(log.contains("randomQuest"), c.logged) << c.name;
    }
}

TEST_F(QuestProfileTest, FirstRunGeneratesAndStampsWithoutFlushing) {
    QuestProfile quests;
    quests.saveDefaultValue();
    for (auto* item : {&quests.dailyQuest, &quests.vipQuest, &quests.randomQuest})
        EXPECT_EQ(store.getString(item->tag), item->data.toText()) << item->tag;
    // The VIP cash range starts at 4, above the highest value the other two types can give, so
    // this confirms that the item was generated with the VIP type.
    EXPECT_GE(quests.vipQuest.data.cash, 4);
    EXPECT_EQ(store.getString("lastGenQuest"), "03/10/2024 12:00:00");
    EXPECT_EQ(quests.LastGenQuest(), T0);
    // Flushing is left to the caller, which lets ProfileManager::init commit the defaults of all
    // stores together.
    EXPECT_EQ(store.flushCount(), 0);
}

// A later run: quests stored at T0, some progress made and a reward received.
class QuestReloadTest : public QuestProfileTest {
protected:
    std::string daily, vip, random;

    // The daily quest is finished and its reward received before its text is kept. A newly
    // generated quest has receive set to false, so later checks that the daily text changed cannot
    // fail through a chance repeat of the same draw.
    void SetUp() override {
        QuestProfileTest::SetUp();
        QuestProfile first;
        first.saveDefaultValue();
        first.dailyQuest.data.progress = first.dailyQuest.data.aim;
        first.dailyQuest.data.receive = true;
        first.dailyQuest.save();
        daily = first.dailyQuest.data.toText();
        vip = first.vipQuest.data.toText();
        random = first.randomQuest.data.toText();

        auto& achievements = *ProfileManager::achievementProfile;
        achievements.NumberPlayClassic(4);
        achievements.NumberPlayMultiplayer(2);
        auto& bonus = *ProfileManager::dailyBonusProfile;
        // Two gifts are taken because they behave differently: the daily reset clears gift 12 and
        // keeps gift 5.
        bonus.receiveGift(5);
        bonus.receiveGift(12);
        // Flushing here leaves nothing pending, so later checks see just the writes made by load.
        store.flush();
    }

    bool dailyCountersReset() const {
        const auto& a = *ProfileManager::achievementProfile;
        const auto& b = *ProfileManager::dailyBonusProfile;
        return a.numberPlayClassic == 0 && a.numberPlayMultiplayer == 0 && !b.isReceiveGift(12) && b.isReceiveGift(5);
    }
};

TEST_F(QuestReloadTest, RegeneratesFromTwentyFourHoursOn) {
    struct Case {
        std::int64_t secondsLater;
        bool regenerates;
    };
    // The limit is inclusive: 86399 seconds keeps the quests and 86400 replaces them. A clock set
    // back five hours gives a negative age and also keeps them.
    const Case cases[] = {{0, false}, {23 * 3600 + 59 * 60, false}, {24 * 3600 - 1, false}, {24 * 3600, true},
                          {30 * 24 * 3600, true}, {-5 * 3600, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.secondsLater);
        // Each case needs quests stored at T0 again, since a regenerating case overwrites both the
        // records and the time stamp.
        TearDown();
        SetUp();
        clock.set(T0.addSeconds(c.secondsLater));
        const int flushes = store.flushCount();

        QuestProfile quests;
        quests.load();
        if (c.regenerates) {
            EXPECT_NE(quests.dailyQuest.data.toText(), daily);
            EXPECT_FALSE(quests.dailyQuest.data.receive); // yesterday's claim does not carry over
            // The stamp becomes the current time and not T0 plus whole days, so even after 30 days
            // there is a single regeneration with one flush.
            EXPECT_EQ(quests.LastGenQuest(), clock.now());
            EXPECT_EQ(store.flushedString("lastGenQuest"), clock.now().toText());
            EXPECT_EQ(store.flushedString("dailyQuest"), quests.dailyQuest.data.toText());
            EXPECT_TRUE(dailyCountersReset());
            EXPECT_EQ(store.flushCount(), flushes + 1);
        } else {
            EXPECT_EQ(quests.dailyQuest.data.toText(), daily);
            EXPECT_EQ(quests.vipQuest.data.toText(), vip);
            EXPECT_EQ(quests.randomQuest.data.toText(), random);
            EXPECT_EQ(quests.LastGenQuest(), T0);
            EXPECT_FALSE(dailyCountersReset());
            EXPECT_EQ(store.flushCount(), flushes);
            EXPECT_EQ(store.pendingCount(), 0u);
        }
    }
}

TEST_F(QuestReloadTest, MissingOrUnreadableGenerationTimeRegeneratesWithoutTheDailyReset) {
    // The cast gives the list one element type, as nullptr and string literals cannot be deduced
    // together. The last text has the shape of a date but names month 13 and day 45.
    for (const char* text : {static_cast<const char*>(nullptr), "", "yesterday", "13/45/2024 12:00:00"}) {
        SCOPED_TRACE(text ? text : "(absent)");
        TearDown();
        SetUp();
        // Two hours is well short of a day, so any regeneration here comes from the bad time stamp
        // and not from age.
        clock.advanceHours(2);
        if (text)
            store.setString("lastGenQuest", text);
        else
            store.deleteKey("lastGenQuest");

        engine::LogCapture log;
        QuestProfile quests;
        quests.load();
        EXPECT_EQ(log.contains("unreadable"), text && *text) << "only unreadable text is logged";
        EXPECT_NE(quests.dailyQuest.data.toText(), daily);
        EXPECT_EQ(quests.LastGenQuest(), clock.now());
        EXPECT_EQ(store.flushedString("lastGenQuest"), clock.now().toText());
        EXPECT_EQ(store.flushedString("randomQuest"), quests.randomQuest.data.toText());
        // Without a readable time there is no proof that a day has passed, so the play counters
        // and gifts are kept although the quests are replaced.
        EXPECT_FALSE(dailyCountersReset());
    }
}

TEST_F(QuestReloadTest, UnreadableRecordIsReplacedOnAnOrdinaryLoad) {
    store.setString("vipQuest", "{broken");
    // After one hour the time stamp is still valid, so replacement happens per item: the VIP quest
    // is generated anew and the daily quest keeps its progress and received reward.
    clock.advanceHours(1);
    engine::LogCapture log;
    QuestProfile quests;
    quests.load();
    EXPECT_TRUE(log.contains("vipQuest"));
    EXPECT_EQ(quests.dailyQuest.data.toText(), daily);
    EXPECT_EQ(quests.vipQuest.data.progress, 0);
    EXPECT_EQ(store.getString("vipQuest"), quests.vipQuest.data.toText());
}

TEST_F(QuestProfileTest, StoresStartedADayLaterReplaceTheQuestsAndTheDailyCounters) {
    // The profiles built by SetUp are discarded so that init creates the whole registry itself and
    // takes the first-run path.
    ProfileManager::resetForTests();
    ProfileManager::init(); // first run: defaults and one flush
    auto firstDaily = ProfileManager::questProfile->dailyQuest.data;
    ProfileManager::achievementProfile->NumberPlayCareer(3);
    ProfileManager::dailyBonusProfile->receiveGift(11);
    store.flush();

    // The order matters. The load at 23 hours must leave the time stamp at T0; if it stamped the
    // current time, the next pass would see an age of one hour and keep the quests.
    for (std::int64_t hours : {23, 24}) {
        SCOPED_TRACE(hours);
        clock.set(T0.addHours(hours));
        ProfileManager::resetForTests();
        ProfileManager::init();
        const bool replaced = hours >= 24;
        EXPECT_EQ(ProfileManager::questProfile->dailyQuest.data == firstDaily, !replaced);
        EXPECT_EQ(ProfileManager::achievementProfile->numberPlayCareer, replaced ? 0 : 3);
        EXPECT_EQ(ProfileManager::dailyBonusProfile->isReceiveGift(11), !replaced);
    }
    // Reading the flushed values shows that the counter reset was committed along with the new
    // time stamp, so a restart would not bring the old count back.
    EXPECT_EQ(store.flushedString("numberPlayCareer"), "0");
    EXPECT_EQ(store.flushedString("lastGenQuest"), T0.addHours(24).toText());
}

} // namespace
} // namespace vantorel
