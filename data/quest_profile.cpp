/*
 * Draws the player's three quests, credits race results to them and replaces the whole set once 24
 * hours have passed since it was drawn. QuestProfile drives three QuestProfileItem slots, and each
 * slot keeps one QuestProfileData that it stores as JSON under its own key. Race figures come
 * partly from QuestRaceTotals and partly from GameData statics, so those statics must still hold
 * the race's values when updateQuest runs. Drawing a new set inside load ends with a flush;
 * elsewhere flushing is left to the caller.
 */
#include "data/quest_profile.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <exception>
#include <limits>
#include <string>

#include <nlohmann/json.hpp>

#include "data/achievement_profile.hpp"
#include "data/game_data.hpp"
#include "data/profile_manager.hpp"
#include "data/user_profile.hpp"
#include "data/value_text.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/platform/wall_clock.hpp"
#include "engine/prefs/preference_store.hpp"

namespace vantorel {
namespace {

// Half-open interval: low can be drawn and high cannot, so {2, 7} yields 2 to 6.
struct Range {
    int low;
    int high;
};

// Aim range of each quest kind, high bound never drawn.
constexpr std::array<Range, 8> AIM_RANGE{{
    {30, 60},    // air time
    {120, 180},  // nitro time
    {2, 7},      // shortcuts
    {60, 120},   // drift time
    {500, 5000}, // coins
    {30, 80},    // nitro pick-ups
    {300, 500},  // top speed, km/h
    {50, 150},   // obstacles
}};

struct Reward {
    Range money;
    Range cash;
};

// Indexed by quest type. The daily cash range {0, 2} yields 0 or 1, so a daily quest may pay coins
// alone.
constexpr std::array<Reward, 3> REWARD_RANGE{{
    {{2000, 6000}, {0, 2}},  // daily
    {{4000, 10000}, {4, 10}}, // VIP
    {{1000, 8000}, {1, 4}},  // random
}};

// Taken from the table so that a drawn id always indexes AIM_RANGE. A new kind also needs a case
// in raceAmount, or its progress never moves.
constexpr int QUEST_KINDS = static_cast<int>(AIM_RANGE.size());
constexpr int VIP_QUEST_TYPE = 1;

// A race figure with its fraction dropped; an out-of-range or non-finite value never reaches the
// int cast.
int truncated(float value) {
    // The negated test also catches NaN, which compares false with everything.
    if (!(value > 0.0f)) return 0;
    // This is the largest float below 2^31. Casting a float of 2^31 or more to int is undefined,
    // so values from here up saturate.
    if (value >= 2147483520.0f) return std::numeric_limits<int>::max();
    return static_cast<int>(value);
}

// What one race adds to a cumulative quest. Kind 6 falls to the default because updateQuest
// handles it as a record and not as a sum; an id outside 0 to 7 read from storage also adds
// nothing.
int raceAmount(const QuestRaceTotals& game, int kind) {
    switch (kind) {
    case 0: return truncated(game.totalFlyTime);
    case 1: return truncated(game.nitroUsingDuration);
    case 2: return GameData::isGoShortCut ? GameData::numberGoShortCut : 0;
    case 3: return truncated(game.totalDriftTime);
    case 4: return game.totalDollarEarned;
    case 5: return game.totalNumberNitroEarned;
    case 7: return game.totalObstacleCollision;
    default: return 0;
    }
}

bool playerHasVip() {
    const auto* user = ProfileManager::userProfile.get();
    if (!user) {
        engine::Log::error("VIP quest not advanced: the profile stores are not initialised");
        return false;
    }
    return user->vipLevel != 0;
}

} // namespace

void QuestProfileData::generateQuest(int questType) {
    id = engine::Random::range(0, QUEST_KINDS);
    progress = 0;
    receive = false;
    const Range aimRange = AIM_RANGE[static_cast<std::size_t>(id)];
    aim = engine::Random::range(aimRange.low, aimRange.high);
    // Kind and aim are already drawn here, so an unknown type still gives a quest that can be
    // completed.
    if (questType < 0 || questType >= static_cast<int>(REWARD_RANGE.size())) {
        engine::Log::error("Quest type " + std::to_string(questType) + " has no reward; the quest pays nothing");
        money = 0;
        cash = 0;
        return;
    }
    const Reward& reward = REWARD_RANGE[static_cast<std::size_t>(questType)];
    money = engine::Random::range(reward.money.low, reward.money.high);
    cash = engine::Random::range(reward.cash.low, reward.cash.high);
}

void QuestProfileData::updateQuest(const QuestRaceTotals& game, int questType) {
    if (questType == VIP_QUEST_TYPE && !playerHasVip()) return;
    // Wide sums: a damaged stored progress must not overflow.
    std::int64_t next = progress;
    // Top speed keeps the best single race: with progress 310, a race at 342.7 km/h gives 342 and
    // one at 305 changes nothing.
    if (id == 6) {
        float kmh = GameData::maxVelocityLimit * 3.6f;
        if (kmh > static_cast<float>(progress)) next = truncated(kmh);
    } else {
        next += raceAmount(game, id);
    }
    // The cap makes progress land exactly on aim, which isComplete tests by equality: 55 plus 12
    // against an aim of 60 is stored as 60.
    if (next > aim) next = aim;
    next = std::clamp<std::int64_t>(next, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    progress = static_cast<int>(next);
}

std::string QuestProfileData::toText() const {
    nlohmann::ordered_json j;
    j["id"] = id;
    j["progress"] = progress;
    j["aim"] = aim;
    j["money"] = money;
    j["cash"] = cash;
    j["receive"] = receive;
    return j.dump();
}

std::optional<QuestProfileData> QuestProfileData::fromText(std::string_view text) {
    // With exceptions turned off, malformed text parses to a discarded value, which is not an
    // object and so ends in nullopt.
    auto j = nlohmann::ordered_json::parse(text, nullptr, false);
    if (!j.is_object()) return std::nullopt;
    QuestProfileData d;
    bool ok = ValueText::readMember(j, "id", d.id) && ValueText::readMember(j, "progress", d.progress) &&
              ValueText::readMember(j, "aim", d.aim) && ValueText::readMember(j, "money", d.money) &&
              ValueText::readMember(j, "cash", d.cash) && ValueText::readMember(j, "receive", d.receive);
    if (!ok) return std::nullopt;
    return d;
}

QuestProfileItem::QuestProfileItem(std::string_view tag, int questType) : tag(tag), questType(questType) {}

void QuestProfileItem::load() {
    auto text = getString(tag);
    if (text.empty()) {
        generateQuest();
        return;
    }
    if (auto parsed = QuestProfileData::fromText(text)) {
        data = *parsed;
        return;
    }
    engine::Log::error("Quest record " + tag + " is unreadable: " + engine::Log::quoted(text) + "; a new quest is drawn");
    generateQuest();
}

// If the text cannot be built, the key keeps its previous record while the data in memory stays
// changed.
void QuestProfileItem::save() {
    std::string text;
    try {
        text = data.toText();
    } catch (const std::exception& e) {
        engine::Log::error("Quest record " + tag + " could not be written: " + e.what());
        return;
    }
    setString(tag, text);
}

void QuestProfileItem::generateQuest() {
    data.generateQuest(questType);
    save();
}

bool QuestProfileItem::isComplete() const { return data.aim == data.progress; }

void QuestProfileItem::updateQuest(const QuestRaceTotals& game) {
    data.updateQuest(game, questType);
    save();
}

void QuestProfile::LastGenQuest(engine::DateTime value) {
    lastGenQuest = value;
    setString(LAST_GEN_QUEST, ValueText::fromDate(value));
}

// Replaces all three quests whatever their progress or receive flag, and restarts the 24 hours
// from now.
void QuestProfile::generateAll() {
    dailyQuest.generateQuest();
    vipQuest.generateQuest();
    randomQuest.generateQuest();
    LastGenQuest(engine::WallClock::now());
}

void QuestProfile::saveDefaultValue() { generateAll(); }

void QuestProfile::load() {
    auto text = getString(LAST_GEN_QUEST);
    auto last = ValueText::toDate(text);
    if (!last) {
        if (!text.empty())
            engine::Log::warning("Quest generation time " + engine::Log::quoted(text) + " is unreadable; new quests are drawn");
        generateAll();
        engine::Preferences::store().flush();
        return;
    }
    lastGenQuest = *last;
    constexpr std::int64_t DAY = 24 * 3600;
    // The period rolls from the last draw and ignores calendar days: quests drawn at 18:00 are
    // replaced by the first load at or after 18:00 the next day.
    if (engine::WallClock::now().secondsSince(lastGenQuest) >= DAY) {
        generateAll();
        // ProfileManager::init loads the achievement store before this one, so the reset is not
        // overwritten by a later load.
        if (auto* achievements = ProfileManager::achievementProfile.get())
            achievements->resetGift();
        else
            engine::Log::error("Daily counters not reset: the profile stores are not initialised");
        engine::Preferences::store().flush();
        return;
    }
    // The slots are read only while the set is current. A slot that has to draw its own
    // replacement leaves lastGenQuest as it was.
    dailyQuest.load();
    vipQuest.load();
    randomQuest.load();
}

void QuestProfile::updateQuest(const QuestRaceTotals& game) {
    dailyQuest.updateQuest(game);
    vipQuest.updateQuest(game);
    randomQuest.updateQuest(game);
}

// Gives 0 to 3. The VIP quest counts as unfinished even while the player has no VIP level.
int QuestProfile::getNumberUnfinishedQuest() const {
    return (dailyQuest.isComplete() ? 0 : 1) + (vipQuest.isComplete() ? 0 : 1) + (randomQuest.isComplete() ? 0 : 1);
}

} // namespace vantorel
