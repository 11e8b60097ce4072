#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "data/profile.hpp"
#include "engine/platform/date_time.hpp"

namespace vantorel {

// What a finished race hands the quests: the race totals of the main player's car. The shortcut
// and top-speed figures come from GameData (isGoShortCut, numberGoShortCut, maxVelocityLimit).
struct QuestRaceTotals {
    float totalFlyTime = 0.0f;            // seconds airborne
    float nitroUsingDuration = 0.0f;      // seconds of nitro burnt
    float totalDriftTime = 0.0f;          // seconds drifted
    int totalDollarEarned = 0;            // coins picked up
    int totalNumberNitroEarned = 0;       // nitro pick-ups
    int totalObstacleCollision = 0;       // obstacles destroyed
};

// One quest, stored as compact JSON {id, progress, aim, money, cash, receive}.
struct QuestProfileData {
    int id = 0;        // quest kind 0 to 7
    int progress = 0;  // 0 to aim
    int aim = 0;
    int money = 0;     // coin reward
    int cash = 0;      // cash reward
    bool receive = false;

    // Draws, in this order: kind, aim, coins, cash (engine::Random).
    void generateQuest(int questType);
    // Adds one race to the progress (clamped to aim). A VIP quest (type 1) stands still while
    // the player has no VIP level.
    void updateQuest(const QuestRaceTotals& game, int questType);

    // Throws nlohmann::json exceptions if the record cannot be written.
    std::string toText() const;
    // Missing members read 0/false, unknown ones are ignored; a wrong type or text that is not a
    // JSON object fails.
    static std::optional<QuestProfileData> fromText(std::string_view text);

    bool operator==(const QuestProfileData&) const = default;
};

// One quest slot under a key of its own.
class QuestProfileItem : public Profile {
public:
    std::string tag;
    int questType = 0; // 0 daily, 1 VIP, 2 random
    QuestProfileData data;

    QuestProfileItem(std::string_view tag, int questType);

    // The owning store generates the quest.
    void saveDefaultValue() override {}
    // An unreadable record is logged and regenerated; an absent one is regenerated silently.
    void load() override;
    void save();
    void generateQuest();
    bool isComplete() const;
    // Always saves, changed or not.
    void updateQuest(const QuestRaceTotals& game);
};

// The daily, VIP and random quest and the time they were last generated.
class QuestProfile : public Profile {
public:
    static constexpr std::string_view DAILY_QUEST = "dailyQuest";
    static constexpr std::string_view VIP_QUEST = "vipQuest";
    static constexpr std::string_view RANDOM_QUEST = "randomQuest";
    static constexpr std::string_view LAST_GEN_QUEST = "lastGenQuest";

    QuestProfileItem dailyQuest{DAILY_QUEST, 0};
    QuestProfileItem vipQuest{VIP_QUEST, 1};
    QuestProfileItem randomQuest{RANDOM_QUEST, 2};
    engine::DateTime lastGenQuest;

    QuestProfile() = default;

    engine::DateTime LastGenQuest() const { return lastGenQuest; }
    // Writes the date text at once (no flush).
    void LastGenQuest(engine::DateTime value);

    void saveDefaultValue() override;
    // Regenerates the quests 24 hours or more after the last generation (with the daily reset of
    // the achievement store), or when the generation time is absent or unreadable.
    void load() override;

    void updateQuest(const QuestRaceTotals& game);
    int getNumberUnfinishedQuest() const;

private:
    void generateAll();
};

} // namespace vantorel
