#pragma once

#include <vector>

#include "data/game_data.hpp"

namespace vantorel {

class AchievementRow;
struct AchievementCounters;

// The rows of one achievement family and how many of its achievements can be claimed now.
// Both passes read the profile's counters afresh and evaluate the shared achievement table.
class AchievementFamily {
public:
    AchievementFamily(GameData::ACHIEVEMENT_TYPE type, std::vector<AchievementRow*> rows);
    AchievementFamily(const AchievementFamily&) = delete;
    AchievementFamily& operator=(const AchievementFamily&) = delete;
    virtual ~AchievementFamily() = default;

    GameData::ACHIEVEMENT_TYPE type() const { return type_; }
    const std::vector<AchievementRow*>& rows() const { return rows_; }

    // Once, when the screen starts: labels, fills, and the claim button of each reached row
    // shown exactly when unclaimed (hidden while unreached).
    void refreshAll();
    // Every frame: counts the claimable ones; a reached row's button shows exactly when
    // unclaimed, an unreached row's shows disabled. Labels, fills and enabled states stay.
    void updateNumberAchievement();
    // The same on counters already read this frame (the screen reads them once for all four).
    void updateNumberAchievement(const AchievementCounters& counters);
    int numberNew() const { return numberNew_; }

protected:
    int numberNew_ = 0;

private:
    GameData::ACHIEVEMENT_TYPE type_;
    std::vector<AchievementRow*> rows_;
};

class CarAchivement : public AchievementFamily {
public:
    explicit CarAchivement(std::vector<AchievementRow*> carsAchievement)
        : AchievementFamily(GameData::CAR_ACHIEVEMENT, std::move(carsAchievement)) {}
    void updateCarsAchievement() { refreshAll(); }
    int numberNewCarAchivement() const { return numberNew_; }
};

class ChallengeAchivement : public AchievementFamily {
public:
    explicit ChallengeAchivement(std::vector<AchievementRow*> challengesAchievement)
        : AchievementFamily(GameData::CHALLENGE_ACHIEVEMENT, std::move(challengesAchievement)) {}
    void updateChallengesAchievement() { refreshAll(); }
    int numberNewChallengeAchivement() const { return numberNew_; }
};

class SkillAchivement : public AchievementFamily {
public:
    explicit SkillAchivement(std::vector<AchievementRow*> skillsAchievement)
        : AchievementFamily(GameData::SKILL_ACHIEVEMENT, std::move(skillsAchievement)) {}
    void updateSkillsAchievement() { refreshAll(); }
    int numberNewSkillAchivement() const { return numberNew_; }
};

class StarAchivement : public AchievementFamily {
public:
    explicit StarAchivement(std::vector<AchievementRow*> starsAchievement)
        : AchievementFamily(GameData::STAR_ACHIEVEMENT, std::move(starsAchievement)) {}
    void updateStarsAchievement() { refreshAll(); }
    int numberNewStarAchivement() const { return numberNew_; }
};

} // namespace vantorel
