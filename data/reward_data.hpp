#pragma once

#include <string>

#include "data/game_data.hpp"

namespace vantorel {

// Race rewards, player titles and achievement rewards.
class RewardData {
public:
    // Coins a race pays: level is the career index (-1 outside the career), rank the place
    // (1 to 3 pay). Also kept as the last computed reward.
    static int getReward(int level, GameData::GAME_MODE gameMode, GameData::MAP_NAME mapName, int rank,
                         bool isPreComleted);

    // Title 0 to 9 for a total score.
    static int getTitleID(int score);
    // "Beginner" for 0 and for any id outside 1 to 9.
    static std::string getTitleText(int id);
    // The score at which the next title begins; 16000000 from 16000000 up.
    static int getTitleLevel(int score);
    // score / getTitleLevel(score); 1.0 from 16000000 up.
    static float getTitleProgress(int score);

    // 0 for a type or id outside the table.
    static int getAchievementReward(GameData::ACHIEVEMENT_TYPE achievementType, int id);

private:
    static int getRewardByMode(GameData::GAME_MODE gameMode, int rank);
    static int getRewardByMap(GameData::MAP_NAME mapName, int rank);

    static int reward;
};

} // namespace vantorel
