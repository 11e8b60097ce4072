/*
 * Keeps the player's achievement counters, reward claims and play counts in memory and in the
 * preference store together. Changes pass through setters that update the field and write its key,
 * while load fills the fields from the same keys at one go. Claimed rewards are bit masks, one int
 * per achievement type with one bit per achievement. Resetting the gifts also reaches into the
 * daily bonus profile, which must exist by then.
 */
#include "data/achievement_profile.hpp"

#include "data/daily_bonus_profile.hpp"
#include "data/game_data.hpp"
#include "data/profile_manager.hpp"
#include "engine/core/log.hpp"

namespace vantorel {

// This setter and those below follow one pattern: assign the field, then write the same value
// under its key. Assigning a field directly would leave the stored value behind, and the change
// would be lost at the next load.
void AchievementProfile::NumberFacebookShare(int value) { numberFacebookShare = value; setInt(NUMBER_FACEBOOK_SHARE, value); }
void AchievementProfile::NumberQuickRaceWin(int value) { numberQuickRaceWin = value; setInt(NUMBER_QUICK_RACE_WIN, value); }
void AchievementProfile::WinWithoutUsingNitro(bool value) { winWithoutUsingNitro = value; setBool(WIN_WITHOUT_USING_NITRO, value); }
// Stores what it is given without comparing it to the old value, so the caller must do that to
// keep a maximum.
void AchievementProfile::MaxSpeedReach(float value) { maxSpeedReach = value; setFloat(MAX_SPEED_REACH, value); }
void AchievementProfile::NumberDestroyedObstacles(int value) { numberDestroyedObstacles = value; setInt(NUMBER_DESTROYED_OBSTACLES, value); }
// Takes the new total, not an amount to add.
void AchievementProfile::DollarEarned(int value) { dollarEarned = value; setInt(DOLLAR_EARNED, value); }
void AchievementProfile::DriftDuration(float value) { driftDuration = value; setFloat(DRIFT_DURATION, value); }
void AchievementProfile::FlyDuration(float value) { flyDuration = value; setFloat(FLY_DURATION, value); }
// The four reward setters from here to StarReward take a whole bit mask; to mark a single reward,
// saveGetRewardAchievement merges its bit first.
void AchievementProfile::CarReward(int value) { carReward = value; setInt(IS_GET_REWARD_CAR, value); }
void AchievementProfile::ChallengeReward(int value) { challengeReward = value; setInt(IS_GET_REWARD_CHALLENGE, value); }
void AchievementProfile::SkillReward(int value) { skillReward = value; setInt(IS_GET_REWARD_SKILL, value); }
void AchievementProfile::StarReward(int value) { starReward = value; setInt(IS_GET_REWARD_STAR, value); }
void AchievementProfile::NitroUsingDuration(float value) { nitroUsingDuration = value; setFloat(NITRO_USING_DURATION, value); }
void AchievementProfile::CoinEarn(float value) { coinEarn = value; setFloat(COIN_EARN, value); }
void AchievementProfile::MultiplayerWin(float value) { multiplayerWin = value; setFloat(MULTIPLAYER_WIN, value); }
void AchievementProfile::MultiplayerLose(float value) { multiplayerLose = value; setFloat(MULTIPLAYER_LOSE, value); }
void AchievementProfile::NumberPlayCareer(int value) { numberPlayCareer = value; setInt(NUMBER_PLAY_CAREER, value); }
void AchievementProfile::NumberPlayClassic(int value) { numberPlayClassic = value; setInt(NUMBER_PLAY_CLASSIC, value); }
void AchievementProfile::NumberPlayCheckPoint(int value) { numberPlayCheckPoint = value; setInt(NUMBER_PLAY_CHECK_POINT, value); }
void AchievementProfile::NumberPlayTimeTrial(int value) { numberPlayTimeTrial = value; setInt(NUMBER_PLAY_TIME_TRIAL, value); }
void AchievementProfile::NumberPlayElimination(int value) { numberPlayElimination = value; setInt(NUMBER_PLAY_ELIMINATION, value); }
void AchievementProfile::NumberPlayMultiplayer(int value) { numberPlayMultiplayer = value; setInt(NUMBER_PLAY_MULTIPLAYER, value); }

// Goes through the setters, so both the fields and the stored values are reset. A mask of 0 means
// that no reward of that type has been claimed.
void AchievementProfile::saveDefaultValue() {
    NumberFacebookShare(0);
    NumberQuickRaceWin(0);
    CarReward(0);
    ChallengeReward(0);
    SkillReward(0);
    StarReward(0);
    NitroUsingDuration(0.0f);
    CoinEarn(0.0f);
    MultiplayerWin(0.0f);
    MultiplayerLose(0.0f);
    WinWithoutUsingNitro(false);
    NumberDestroyedObstacles(0);
    MaxSpeedReach(0.0f);
    DollarEarned(0);
    DriftDuration(0.0f);
    FlyDuration(0.0f);
    NumberPlayCareer(0);
    NumberPlayClassic(0);
    NumberPlayCheckPoint(0);
    NumberPlayTimeTrial(0);
    NumberPlayElimination(0);
    NumberPlayMultiplayer(0);
}

// Assigns the fields directly, because the setters would write each value straight back. Each key
// is read with the type its setter writes, and a new field needs a line here, in saveDefaultValue
// and in a setter.
void AchievementProfile::load() {
    numberFacebookShare = getInt(NUMBER_FACEBOOK_SHARE);
    numberQuickRaceWin = getInt(NUMBER_QUICK_RACE_WIN);
    carReward = getInt(IS_GET_REWARD_CAR);
    challengeReward = getInt(IS_GET_REWARD_CHALLENGE);
    skillReward = getInt(IS_GET_REWARD_SKILL);
    starReward = getInt(IS_GET_REWARD_STAR);
    nitroUsingDuration = getFloat(NITRO_USING_DURATION);
    coinEarn = getFloat(COIN_EARN);
    multiplayerWin = getFloat(MULTIPLAYER_WIN);
    multiplayerLose = getFloat(MULTIPLAYER_LOSE);
    winWithoutUsingNitro = getBool(WIN_WITHOUT_USING_NITRO);
    numberDestroyedObstacles = getInt(NUMBER_DESTROYED_OBSTACLES);
    maxSpeedReach = getFloat(MAX_SPEED_REACH);
    dollarEarned = getInt(DOLLAR_EARNED);
    driftDuration = getFloat(DRIFT_DURATION);
    flyDuration = getFloat(FLY_DURATION);
    numberPlayCareer = getInt(NUMBER_PLAY_CAREER);
    numberPlayClassic = getInt(NUMBER_PLAY_CLASSIC);
    numberPlayCheckPoint = getInt(NUMBER_PLAY_CHECK_POINT);
    numberPlayTimeTrial = getInt(NUMBER_PLAY_TIME_TRIAL);
    numberPlayElimination = getInt(NUMBER_PLAY_ELIMINATION);
    numberPlayMultiplayer = getInt(NUMBER_PLAY_MULTIPLAYER);
}

namespace {

// Masking keeps the shift within 0 to 31, where it is defined. Ids 32 apart share a bit, 1 and 33
// for example, so ids within a type must stay below 32 to be told apart. Unsigned arithmetic lets
// id 31 use the top bit.
unsigned bit(int id) { return 1u << (id & 31); }

} // namespace

// Picks the mask for the type and tests one bit: with a mask of 5, ids 0 and 2 are claimed and id
// 1 is not. An unknown type counts as not claimed.
bool AchievementProfile::isGetReward(int achievementType, int achievementID) const {
    int mask = 0;
    switch (achievementType) {
    case GameData::CAR_ACHIEVEMENT: mask = carReward; break;
    case GameData::CHALLENGE_ACHIEVEMENT: mask = challengeReward; break;
    case GameData::SKILL_ACHIEVEMENT: mask = skillReward; break;
    case GameData::STAR_ACHIEVEMENT: mask = starReward; break;
    default: return false;
    }
    return (static_cast<unsigned>(mask) & bit(achievementID)) != 0;
}

void AchievementProfile::saveGetRewardAchievement(int achievementType, int achievementID) {
    // Adds the bit and keeps the others: mask 5 with id 1 becomes 7. Claiming the same reward
    // twice gives the same mask.
    auto with = [&](int mask) { return static_cast<int>(static_cast<unsigned>(mask) | bit(achievementID)); };
    switch (achievementType) {
    case GameData::CAR_ACHIEVEMENT: CarReward(with(carReward)); break;
    case GameData::CHALLENGE_ACHIEVEMENT: ChallengeReward(with(challengeReward)); break;
    case GameData::SKILL_ACHIEVEMENT: SkillReward(with(skillReward)); break;
    case GameData::STAR_ACHIEVEMENT: StarReward(with(starReward)); break;
    default: break;
    }
}

// Clears the six play counters and then the matching range of gift claims in the daily bonus
// profile, so both start again together.
void AchievementProfile::resetGift() {
    NumberPlayCareer(0);
    NumberPlayClassic(0);
    NumberPlayTimeTrial(0);
    NumberPlayElimination(0);
    NumberPlayCheckPoint(0);
    NumberPlayMultiplayer(0);
    // Borrowed from ProfileManager, which keeps ownership. If it is null the counters above have
    // already been cleared and saved, and only the claims stay as they were.
    auto* bonus = ProfileManager::dailyBonusProfile.get();
    if (!bonus) {
        engine::Log::error("Daily gift claims not reset: the profile stores are not initialised");
        return;
    }
    // Both ends are included, so six gift ids are reset, 11 to 16.
    for (int giftID = 11; giftID <= 16; ++giftID) bonus->resetReceiveGift(giftID);
}

} // namespace vantorel
