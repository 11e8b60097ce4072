#pragma once

#include <string>

#include <glm/vec4.hpp>

namespace engine {
class Control;
class Label;
class TextureSprite;
class UiLayout;
} // namespace engine

namespace vantorel {

class RankingMenu;
struct HighScoreUserInfo;
struct UserScore;

// One row of the ranking's pool: "background_<i>" holds "posLabel_<i>", "nameLabel_<i>",
// "starLabel_<i>", "scoreLabel_<i>", "titleLabel_<i>", "titleIcon_<i>", "starIcon_<i>" and
// "flagIcon_<i>". Texts are written only when they change.
class RankingRow {
public:
    RankingMenu* rankingMenu = nullptr;
    engine::Label* posLabel = nullptr;
    engine::Label* nameLabel = nullptr;
    engine::Label* starLabel = nullptr;
    engine::Label* scoreLabel = nullptr;
    engine::Control* background = nullptr;
    engine::Label* titleLabel = nullptr;
    engine::TextureSprite* titleIcon = nullptr;
    engine::Control* starIcon = nullptr;
    engine::TextureSprite* flagIcon = nullptr;

    void bind(engine::UiLayout& layout, RankingMenu& menu, int row);
    void setVisible(bool value);
    void setBackground(const glm::vec4& colour);
    void updateMyPositionScore(const HighScoreUserInfo& highScoreUserInfo);
    void updateMyPositionScore(const UserScore& userScore, int pos);

    // A score that does not parse, or is negative, is title 0.
    static int titleOf(const std::string& score);
    // A nation that does not parse, or lies outside the flag table, shows flag 84.
    static int flagOf(const std::string& nation);

private:
    void fill(const std::string& pos, const std::string& name, const std::string& stars, const std::string& score,
              const std::string& nation);
};

} // namespace vantorel
