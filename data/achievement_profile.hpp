/*
 * Holds a player's racing totals, race counters and reward claims in memory, each field paired
 * with one named entry in the profile store. The getters only return the field, so a value means
 * something once load() or saveDefaultValue() has filled it. Changes go through the overload of
 * the same name that takes a value, which keeps field and store in step. Assigning a public field
 * directly skips the store, and the change is lost unless its setter runs later.
 */
#pragma once

#include <string_view>

#include "data/profile.hpp"

namespace vantorel {

// Racing statistics, the six per-day race counters the gift screen rewards, and the four masks
// of claimed achievement rewards. Setters write their key at once, without a flush.
class AchievementProfile : public Profile {
public:
    // The quoted text is the stored key, so changing it orphans values already saved under the old
    // text. Some differ from their constant, such as NUMBER_FACEBOOK_SHARE with "numberShare" and
    // DOLLAR_EARNED with "earnedDollar"; the constant can be renamed freely, the text cannot.
    static constexpr std::string_view NUMBER_FACEBOOK_SHARE = "numberShare";
    static constexpr std::string_view NUMBER_QUICK_RACE_WIN = "numberQuickRaceWin";
    static constexpr std::string_view WIN_WITHOUT_USING_NITRO = "winWithoutUsingNitro";
    static constexpr std::string_view MAX_SPEED_REACH = "maxSpeedReach";
    static constexpr std::string_view NUMBER_DESTROYED_OBSTACLES = "numberDestroyedObstacles";
    static constexpr std::string_view DOLLAR_EARNED = "earnedDollar";
    static constexpr std::string_view DRIFT_DURATION = "driftDuration";
    static constexpr std::string_view FLY_DURATION = "flyDuration";
    // This key and the next three hold integer masks with one bit per claimed achievement, not
    // booleans.
    static constexpr std::string_view IS_GET_REWARD_CAR = "carReward";
    static constexpr std::string_view IS_GET_REWARD_CHALLENGE = "challengeReward";
    static constexpr std::string_view IS_GET_REWARD_SKILL = "skillReward";
    static constexpr std::string_view IS_GET_REWARD_STAR = "starReward";
    static constexpr std::string_view NITRO_USING_DURATION = "nitroUsingDuration";
    static constexpr std::string_view COIN_EARN = "coinEarn";
    static constexpr std::string_view MULTIPLAYER_WIN = "multiplayerWin";
    static constexpr std::string_view MULTIPLAYER_LOSE = "multiplayerLose";
    static constexpr std::string_view NUMBER_PLAY_CAREER = "numberPlayCareer";
    static constexpr std::string_view NUMBER_PLAY_CLASSIC = "numberPlayClassic";
    static constexpr std::string_view NUMBER_PLAY_CHECK_POINT = "numberPlayCheckPoint";
    static constexpr std::string_view NUMBER_PLAY_TIME_TRIAL = "numberPlayTimeTrial";
    static constexpr std::string_view NUMBER_PLAY_ELIMINATION = "numberPlayElimination";
    static constexpr std::string_view NUMBER_PLAY_MULTIPLAYER = "numberPlayMultiplayer";

    int numberFacebookShare = 0;
    int numberQuickRaceWin = 0;
    bool winWithoutUsingNitro = false;
    // The car tables give top speed in km/h, so divide by 3.6 before comparing: 250 km/h is about
    // 69.4 here.
    float maxSpeedReach = 0.0f; // metres per second
    int numberDestroyedObstacles = 0;
    int dollarEarned = 0;
    float driftDuration = 0.0f;
    float flyDuration = 0.0f;
    // Each mask packs 32 claims into one int. Claiming achievements 0 and 3 gives 1 + 8 = 9, and
    // ID 32 lands on the same bit as ID 0, so a type can tell apart 32 achievements. Claiming ID
    // 31 sets the sign bit, so a negative mask is valid and a test such as mask > 0 would miss it.
    int carReward = 0;
    int challengeReward = 0;
    int skillReward = 0;
    int starReward = 0;
    float nitroUsingDuration = 0.0f;
    // A float holds whole numbers exactly up to 16777216; past that, adding 1 can leave this total
    // unchanged.
    float coinEarn = 0.0f;
    float multiplayerWin = 0.0f;
    float multiplayerLose = 0.0f;
    // One counter per race mode from here on. A new mode needs a field, a key, both accessors and
    // its place in load(), saveDefaultValue() and resetGift().
    int numberPlayCareer = 0;
    int numberPlayClassic = 0;
    int numberPlayCheckPoint = 0;
    int numberPlayTimeTrial = 0;
    int numberPlayElimination = 0;
    int numberPlayMultiplayer = 0;

    int NumberFacebookShare() const { return numberFacebookShare; }
    void NumberFacebookShare(int value);
    int NumberQuickRaceWin() const { return numberQuickRaceWin; }
    void NumberQuickRaceWin(int value);
    // Has no matching getter; the value is read from the public field winWithoutUsingNitro.
    void WinWithoutUsingNitro(bool value);
    float MaxSpeedReach() const { return maxSpeedReach; }
    void MaxSpeedReach(float value);
    int NumberDestroyedObstacles() const { return numberDestroyedObstacles; }
    void NumberDestroyedObstacles(int value);
    int DollarEarned() const { return dollarEarned; }
    void DollarEarned(int value);
    float DriftDuration() const { return driftDuration; }
    void DriftDuration(float value);
    float FlyDuration() const { return flyDuration; }
    void FlyDuration(float value);
    int CarReward() const { return carReward; }
    void CarReward(int value);
    int ChallengeReward() const { return challengeReward; }
    void ChallengeReward(int value);
    int SkillReward() const { return skillReward; }
    void SkillReward(int value);
    int StarReward() const { return starReward; }
    void StarReward(int value);
    float NitroUsingDuration() const { return nitroUsingDuration; }
    void NitroUsingDuration(float value);
    float CoinEarn() const { return coinEarn; }
    void CoinEarn(float value);
    float MultiplayerWin() const { return multiplayerWin; }
    void MultiplayerWin(float value);
    float MultiplayerLose() const { return multiplayerLose; }
    void MultiplayerLose(float value);
    int NumberPlayCareer() const { return numberPlayCareer; }
    void NumberPlayCareer(int value);
    int NumberPlayClassic() const { return numberPlayClassic; }
    void NumberPlayClassic(int value);
    int NumberPlayCheckPoint() const { return numberPlayCheckPoint; }
    void NumberPlayCheckPoint(int value);
    int NumberPlayTimeTrial() const { return numberPlayTimeTrial; }
    void NumberPlayTimeTrial(int value);
    int NumberPlayElimination() const { return numberPlayElimination; }
    void NumberPlayElimination(int value);
    int NumberPlayMultiplayer() const { return numberPlayMultiplayer; }
    void NumberPlayMultiplayer(int value);

    void saveDefaultValue() override;
    void load() override;

    // Bit (achievementID AND 31) of the type's claimed mask; a type outside 0 to 3 is false.
    bool isGetReward(int achievementType, int achievementID) const;
    // A type outside 0 to 3 changes nothing.
    void saveGetRewardAchievement(int achievementType, int achievementID);
    // The daily reset: the six per-day counters and the six per-day gift claims.
    void resetGift();
};

} // namespace vantorel
