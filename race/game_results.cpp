// The race's results: quests, career stars and missions, reward, score, the high-score posts and
// the achievement counters. Run once, from the finish sequence.
#include <algorithm>
#include <string>

#include "data/achievement_profile.hpp"
#include "data/event_profile.hpp"
#include "data/game_data.hpp"
#include "data/money.hpp"
#include "data/profile_manager.hpp"
#include "data/quest_profile.hpp"
#include "data/reward_data.hpp"
#include "data/season_description.hpp"
#include "data/user_profile.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/platform/device_id.hpp"
#include "race/base_car_manager.hpp"
#include "race/car/car_data.hpp"
#include "race/game.hpp"
#include "race/race_score.hpp"

namespace vantorel {

namespace {

// The player's car by its object: the cached driver may have been swapped at the finish.
const CarData* playerCarData(const Game& game) {
    if (!game.carManager) return nullptr;
    engine::GameObject* car = game.carManager->getPlayer();
    return car ? car->getComponent<CarData>() : nullptr;
}

RaceTotals totalsOf(const CarData* car) {
    // Without a car the totals keep their initial values, so callers need no null check of their
    // own.
    RaceTotals totals;
    if (!car) return totals;
    totals.totalDriftTime = car->totalDriftTime;
    totals.totalFlyTime = car->totalFlyTime;
    totals.nitroEarned = car->nitroEarned;
    totals.totalObstacleCollision = car->totalObstacleCollision;
    totals.totalDollarEarned = car->totalDollarEarned;
    totals.nitroUsingDuration = car->nitroUsingDuration;
    totals.totalNumberNitroEarned = car->totalNumberNitroEarned;
    return totals;
}

// Guards the index into mapProfile; NUMBER_MAP itself is already out of range.
bool isCareerLevel(int level) { return level >= 0 && level < UserProfile::NUMBER_MAP; }

} // namespace

// Works in a fixed order: quests, career record, reward and score, then the high-score posts. The
// reward needs to know how the career record stood before this race, while the posts need the
// stars it has just gained.
void Game::calculateReward() {
    const CarData* car = playerCarData(*this);
    if (!car) engine::Log::warning("Race result: no player car; its totals count as 0");
    const RaceTotals totals = totalsOf(car);

    if (QuestProfile* quests = ProfileManager::questProfile.get()) {
        QuestRaceTotals race;
        race.totalFlyTime = totals.totalFlyTime;
        race.nitroUsingDuration = totals.nitroUsingDuration;
        race.totalDriftTime = totals.totalDriftTime;
        race.totalDollarEarned = totals.totalDollarEarned;
        race.totalNumberNitroEarned = totals.totalNumberNitroEarned;
        race.totalObstacleCollision = totals.totalObstacleCollision;
        quests->updateQuest(race);
    }

    UserProfile* profile = ProfileManager::userProfile.get();
    const int level = GameData::level;
    bool isPreComleted = false;
    // A negative level means a race outside the career, which has no map record to update.
    if (level >= 0) {
        if (!isCareerLevel(level)) {
            engine::Log::warning("Race result: career level " + std::to_string(level) + " is outside the career");
        } else if (profile) {
            MapProfile& record = profile->mapProfile[static_cast<std::size_t>(level)];
            // Read before the new stars are stored; afterwards a first win would look like a level
            // that had already been completed when the reward is worked out.
            isPreComleted = record.MainMission() > 0;
            const int rank = GameData::rank;
            if (rank >= 1 && rank <= 3) {
                // First place gives 4 - 1 = 3 stars, second 2 and third 1.
                const int stars = 4 - rank;
                // The record only rises: a third place on a level already won with 3 stars leaves
                // it at 3.
                if (record.MainMission() < stars) record.MainMission(stars);
                // Called once the stars are stored, so its unlock checks see the result of this
                // race.
                nextLevel();
            }
            // Both missions are only ever switched on here; failing one in a later race does not
            // take it back.
            if (GameData::FirstMission && !record.FirstMission()) record.FirstMission(true);
            if (GameData::SecondMission && !record.SecondMission()) record.SecondMission(true);
        }
    }

    if (GameData::isSinglePlayer) {
        GameData::reward = RaceScore::reward(level, GameData::selectedMode, GameData::selectedMap, GameData::rank,
                                             isPreComleted, GameData::IsDoubleReward(), totals.totalDollarEarned);
        int score = RaceScore::baseScore(totals, stateTime, GameData::rank);
        // The career factor and the event result exclude each other: an event is finished only
        // when the race has no career level.
        if (level >= 0) {
            score = RaceScore::careerScore(score, level);
        } else if (GameData::selectedEvent >= 0) {
            if (EventProfile* events = ProfileManager::eventProfile.get())
                events->finishEvent(GameData::selectedEvent, GameData::rank);
        }
        // Doubling comes last, so it applies to the career factor too. The score is added to
        // itself through the clamped sum instead of being multiplied, so 300 becomes 600 and a
        // huge score stays within the clamp.
        if (GameData::IsDoubleScore()) score = addMoneyClamped(score, score);
        GameData::score = score;
    } else {
        // The networked twin: no career factor, event result or double score; a bet pays on a win.
        GameData::reward = RaceScore::reward(level, GameData::selectedMode, GameData::selectedMap, GameData::rank,
                                             isPreComleted, GameData::IsDoubleReward(), totals.totalDollarEarned);
        GameData::score = RaceScore::baseScore(totals, stateTime, GameData::rank);
        // Only first place outside wifi mode collects the bet, and it goes on top of the ordinary
        // reward and score already set above.
        if (!GameData::isWifiMode && GameData::rank == 1) {
            GameData::reward = RaceScore::addBetReward(GameData::reward, GameData::betValue, GameData::numberPlayers);
            GameData::score = RaceScore::betScore(GameData::score, GameData::betValue);
        }
    }

    if (profile) {
        // The total from before this race (it is added later), with the stars already stored.
        const int total = profile->Score();
        const int stars = profile->getNumberStar();
        const std::string& id = engine::DeviceId::get();
        const std::string nation = std::to_string(profile->Nation());
        postScoreKingOfDay(total, stars, id, profile->PlayerName(), nation);
        postScore(total, stars, id, profile->PlayerName(), nation);
    }
}

// Moves the player's selected level on after a top-three finish. The selection stays where it is
// when the next level, or the next season where that is needed, is still locked.
void Game::nextLevel() {
    const int level = GameData::level;
    UserProfile* profile = ProfileManager::userProfile.get();
    if (!isCareerLevel(level) || !profile) return;
    if (!profile->isLevelUnlocked(level + 1)) return;
    const int season = SeasonDescription::getSeason(level + 1);
    // If the accumulated count for this season is 10, finishing level 8 selects level 9, because 9
    // < 10. Finishing level 9 gives 10, which fails the test and leads to the first level of the
    // next season.
    if (level + 1 < SeasonDescription::getNumberLevelBySeasonAccumulate(season)) {
        profile->SelectedLevel(level + 1);
    } else if (season <= SeasonDescription::NUMBER_SEASON - 1 && profile->isSeasonUnlocked(season + 1)) {
        profile->SelectedLevel(SeasonDescription::getFirstLevelInSeason(season + 1));
    }
}

void Game::calculateAchievement() {
    AchievementProfile* a = ProfileManager::achievementProfile.get();
    if (!a) {
        engine::Log::error("Race result: achievements not counted: the profile stores are not initialised");
        return;
    }
    // Taken from the car again, not from calculateReward, so the two methods share no totals.
    const RaceTotals t = totalsOf(playerCarData(*this));
    if (!GameData::isUseNitro) a->WinWithoutUsingNitro(true);
    // Keeps the highest value over all races, unlike the running sums below.
    if (GameData::maxVelocityLimit > a->MaxSpeedReach()) a->MaxSpeedReach(GameData::maxVelocityLimit);
    a->NumberDestroyedObstacles(addMoneyClamped(a->NumberDestroyedObstacles(), t.totalObstacleCollision));
    a->DollarEarned(addMoneyClamped(a->DollarEarned(), t.totalDollarEarned));
    a->DriftDuration(a->DriftDuration() + t.totalDriftTime);
    a->FlyDuration(a->FlyDuration() + t.totalFlyTime);
    a->NitroUsingDuration(a->NitroUsingDuration() + t.nitroUsingDuration);
    a->CoinEarn(a->CoinEarn() + static_cast<float>(t.totalDollarEarned));
    // The mode is counted for single-player and multiplayer races alike, because this comes before
    // the early returns below.
    switch (GameData::selectedMode) {
    case GameData::CLASSIC: a->NumberPlayClassic(addMoneyClamped(a->NumberPlayClassic(), 1)); break;
    case GameData::TIME_TRIAL: a->NumberPlayTimeTrial(addMoneyClamped(a->NumberPlayTimeTrial(), 1)); break;
    case GameData::CHECK_POINT: a->NumberPlayCheckPoint(addMoneyClamped(a->NumberPlayCheckPoint(), 1)); break;
    case GameData::ELIMINATION: a->NumberPlayElimination(addMoneyClamped(a->NumberPlayElimination(), 1)); break;
    }
    if (!GameData::isSinglePlayer) {
        a->NumberPlayMultiplayer(addMoneyClamped(a->NumberPlayMultiplayer(), 1));
        // Only first place counts as a multiplayer win; second and third are counted as losses,
        // although they win a single-player race.
        if (GameData::rank == 1)
            a->MultiplayerWin(a->MultiplayerWin() + 1.0f);
        else
            a->MultiplayerLose(a->MultiplayerLose() + 1.0f);
        return;
    }
    // A level of -1 marks a race outside the career. Career races stop here and never reach the
    // quick race counter.
    if (GameData::level != -1) {
        a->NumberPlayCareer(addMoneyClamped(a->NumberPlayCareer(), 1));
        return;
    }
    if (GameData::rank <= 3) a->NumberQuickRaceWin(addMoneyClamped(a->NumberQuickRaceWin(), 1));
}

} // namespace vantorel
