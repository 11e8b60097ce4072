/*
 * Computes race payouts, player titles and achievement rewards from fixed tables. A race payout
 * adds a mode amount and a map amount for the finishing place, scales the sum by career season and
 * then reduces it for a level completed before. Title queries all rest on one threshold search
 * over the score. Table lookups return 0 for a row, place or id out of range, and the last race
 * payout stays in a shared static field.
 */
#include "data/reward_data.hpp"

#include <span>

#include "data/season_description.hpp"

namespace vantorel {
namespace {

constexpr int NUMBER_PLACE = 3;
using PlaceRow = int[NUMBER_PLACE];

// By GAME_MODE, places 1 to 3.
constexpr PlaceRow REWARD_BY_MODE[] = {
    {600, 400, 200}, // CLASSIC
    {750, 500, 300}, // TIME_TRIAL
    {650, 450, 250}, // CHECK_POINT
    {850, 550, 350}, // ELIMINATION
};

// By MAP_NAME, places 1 to 3.
constexpr PlaceRow REWARD_BY_MAP[] = {
    {750, 450, 200}, // EGYPT
    {800, 550, 350}, // INDIA
    {500, 350, 250}, // BRAZIL
    {750, 400, 200}, // CHINA
    {750, 450, 200}, // VIET_NAM
    {750, 400, 200}, // PHILIPPINES
    {850, 550, 350}, // THAILAND
    {750, 450, 200}, // USA
};

constexpr int NUMBER_TITLE = 10;
constexpr const char* TITLE_TEXT[NUMBER_TITLE] = {
    "Beginner", "Amateur", "Mechanic", "Professional", "Bad boy",
    "Dare devil", "Master", "Grand master", "King", "Overlord",
};
// Score from which titles 1 to 9 begin.
constexpr int TITLE_FROM[NUMBER_TITLE - 1] = {
    20000, 50000, 200000, 400000, 700000, 2000000, 5000000, 9000000, 16000000,
};
// Last threshold in the table, where the top title begins; getTitleLevel and getTitleProgress both
// depend on it.
constexpr int TOP_TITLE_FROM = TITLE_FROM[NUMBER_TITLE - 2];

constexpr int CAR_ACHIEVEMENT_REWARD[] = {1000, 1500, 5000, 6000, 300, 500, 2000, 5000, 6500, 8000};
constexpr int CHALLENGE_ACHIEVEMENT_REWARD[] = {
    550, 700, 1000, 3000, 5000, 6000, 8000, 10000, 12000, 14000, 16000, 20000, 40000,
};
constexpr int SKILL_ACHIEVEMENT_REWARD[] = {
    250, 300, 400, 350, 400, 450, 250, 300, 350, 250, 300, 350, 400, 150, 200, 250, 300,
};
constexpr int STAR_ACHIEVEMENT_REWARD[] = {
    100, 150, 200, 300, 400, 550, 750, 950, 1050, 1200, 1550, 2000, 2550, 6550, 7000, 7250,
};

// Uses the enum value directly as the row, so table rows must stay in enum order. The place is
// 1-based, hence the shift by one.
template <std::size_t N>
int placeReward(const PlaceRow (&table)[N], int row, int rank) {
    if (row < 0 || row >= static_cast<int>(N) || rank < 1 || rank > NUMBER_PLACE) {
        return 0;
    }
    return table[row][rank - 1];
}

std::span<const int> achievementRewards(GameData::ACHIEVEMENT_TYPE achievementType) {
    switch (achievementType) {
    case GameData::CAR_ACHIEVEMENT: return CAR_ACHIEVEMENT_REWARD;
    case GameData::CHALLENGE_ACHIEVEMENT: return CHALLENGE_ACHIEVEMENT_REWARD;
    case GameData::SKILL_ACHIEVEMENT: return SKILL_ACHIEVEMENT_REWARD;
    case GameData::STAR_ACHIEVEMENT: return STAR_ACHIEVEMENT_REWARD;
    }
    // An empty span makes every id fail the range check in getAchievementReward, which then
    // returns 0.
    return {};
}

} // namespace

int RewardData::reward = 0;

// Career index 60 is level number 61, in season 5, so the factor is 2.0. A win in CLASSIC on EGYPT
// sums 600 + 750 = 1350 and pays 2700, or 1080 if completed before. Outside the career the same
// win pays 1350.
int RewardData::getReward(int level, GameData::GAME_MODE gameMode, GameData::MAP_NAME mapName, int rank,
                          bool isPreComleted) {
    reward = 0;
    const int season = level == -1 ? 0 : SeasonDescription::getSeason(level + 1);
    const int sum = getRewardByMode(gameMode, rank) + getRewardByMap(mapName, rank);
    if (season == 0) {
        reward = sum;
    } else {
        // Single precision throughout: season 8 gives a factor of 2.5999999, so 1350 pays 3509.
        const float factor = static_cast<float>(season) * 0.2f + 1.0f;
        reward = static_cast<int>(factor * static_cast<float>(sum));
    }
    if (isPreComleted) {
        // Applied after the season result was cut to an int, so the fraction is dropped twice;
        // merging the two steps could change payouts.
        reward = static_cast<int>(static_cast<float>(reward) * 0.4f);
    }
    return reward;
}

int RewardData::getRewardByMode(GameData::GAME_MODE gameMode, int rank) {
    return placeReward(REWARD_BY_MODE, static_cast<int>(gameMode), rank);
}

int RewardData::getRewardByMap(GameData::MAP_NAME mapName, int rank) {
    return placeReward(REWARD_BY_MAP, static_cast<int>(mapName), rank);
}

// Counts the thresholds reached, so a score equal to a threshold already holds the new title:
// 19999 gives 0 and 20000 gives 1.
int RewardData::getTitleID(int score) {
    int id = 0;
    while (id < NUMBER_TITLE - 1 && score >= TITLE_FROM[id]) {
        ++id;
    }
    return id;
}

std::string RewardData::getTitleText(int id) {
    return id >= 0 && id < NUMBER_TITLE ? TITLE_TEXT[id] : TITLE_TEXT[0];
}

int RewardData::getTitleLevel(int score) {
    // The top title has no next one; its own threshold keeps "score/level" readable.
    const int id = getTitleID(score);
    return id < NUMBER_TITLE - 1 ? TITLE_FROM[id] : TOP_TITLE_FROM;
}

// The bar measures from zero, not from the start of the current title: 30000 has title 1 and a
// next threshold of 50000, so it shows 0.6.
float RewardData::getTitleProgress(int score) {
    if (score >= TOP_TITLE_FROM) {
        return 1.0f;
    }
    if (score <= 0) {
        return 0.0f; // a negative score would draw a negative bar
    }
    return static_cast<float>(score) / static_cast<float>(getTitleLevel(score));
}

int RewardData::getAchievementReward(GameData::ACHIEVEMENT_TYPE achievementType, int id) {
    const std::span<const int> rewards = achievementRewards(achievementType);
    if (id < 0 || id >= static_cast<int>(rewards.size())) {
        return 0;
    }
    return rewards[static_cast<std::size_t>(id)];
}

} // namespace vantorel
