/*
 * Fills one line of the ranking table from the text fields of a server record. Both
 * updateMyPositionScore() overloads lead to fill(), which derives the title from the score and the
 * flag from the nation number, then takes the image names from the owning menu. Since the menu
 * refills its rows every frame, the helpers write(), picture() and setBackground() only touch a
 * control when its value changes.
 */
#include "frontend/ranking_row.hpp"

#include <algorithm>
#include <limits>

#include "data/reward_data.hpp"
#include "engine/core/format.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/texture_sprite.hpp"
#include "engine/ui/ui_layout.hpp"
#include "frontend/menu_controls.hpp"
#include "frontend/ranking_menu.hpp"
#include "frontend/show_national.hpp"
#include "shell/user_score_collections.hpp"

namespace vantorel {
namespace {

void write(engine::Label& label, const std::string& text) {
    if (label.text() != text) label.setText(text);
}

// The sprite's text() is compared with the wanted texture name, so an unchanged picture is not set
// again.
void picture(engine::TextureSprite& sprite, const std::string& name) {
    if (sprite.text() != name) sprite.setTexture(name);
}

} // namespace

// Must run before any other member function that uses the controls. The menu is kept as a plain
// pointer and has to outlive the row's use.
void RankingRow::bind(engine::UiLayout& layout, RankingMenu& menu, int row) {
    rankingMenu = &menu;
    posLabel = &layout.bind<engine::Label>(MenuControls::row("posLabel", row));
    nameLabel = &layout.bind<engine::Label>(MenuControls::row("nameLabel", row));
    starLabel = &layout.bind<engine::Label>(MenuControls::row("starLabel", row));
    scoreLabel = &layout.bind<engine::Label>(MenuControls::row("scoreLabel", row));
    background = &layout.bind<engine::Control>(MenuControls::row("background", row));
    titleLabel = &layout.bind<engine::Label>(MenuControls::row("titleLabel", row));
    titleIcon = &layout.bind<engine::TextureSprite>(MenuControls::row("titleIcon", row));
    starIcon = &layout.bind<engine::Control>(MenuControls::row("starIcon", row));
    flagIcon = &layout.bind<engine::TextureSprite>(MenuControls::row("flagIcon", row));
}

void RankingRow::setVisible(bool value) {
    // The list type is spelled out because the pointers have different types and a bare braced
    // list could not be deduced.
    for (engine::Control* c : std::initializer_list<engine::Control*>{posLabel, nameLabel, starLabel, scoreLabel, titleLabel, titleIcon,
                                                                        background, starIcon, flagIcon})
        c->setVisible(value);
}

void RankingRow::setBackground(const glm::vec4& colour) {
    if (background->color() != colour) background->setColor(colour);
}

// Text that is no number and negative scores both give 0. The cap comes before the cast:
// "3000000000" does not fit an int and becomes 2147483647 instead of a changed value.
int RankingRow::titleOf(const std::string& score) {
    const auto value = engine::Format::parseInt64(score);
    if (!value || *value < 0) return 0;
    return RewardData::getTitleID(static_cast<int>(std::min<std::int64_t>(*value, std::numeric_limits<int>::max())));
}

// Valid numbers run from 0 to 85, so the result can index flagImage; "86" or unreadable text gives
// the fallback nation, which must lie in the same range.
int RankingRow::flagOf(const std::string& nation) {
    const auto value = engine::Format::parseInt(nation);
    return value && *value >= 0 && *value < RankingMenu::kNations ? *value : ShowNational::kFallbackNation;
}

void RankingRow::fill(const std::string& pos, const std::string& name, const std::string& stars, const std::string& score,
                      const std::string& nation) {
    write(*posLabel, pos);
    write(*nameLabel, name);
    write(*starLabel, stars);
    write(*scoreLabel, score);
    const int title = titleOf(score);
    write(*titleLabel, RewardData::getTitleText(title));
    // The title number is used as an index without a check, so getTitleID() has to stay within 0
    // to kTitles - 1.
    picture(*titleIcon, rankingMenu->titleImage[static_cast<std::size_t>(title)]);
    picture(*flagIcon, rankingMenu->flagImage[static_cast<std::size_t>(flagOf(nation))]);
}

// The rank comes from the record as text, and the record's level goes to the star label.
void RankingRow::updateMyPositionScore(const HighScoreUserInfo& info) { fill(info.rank, info.username, info.level, info.score, info.nation); }

// These records are numbered by the caller: pos counts from 0, so the first entry shows "1".
void RankingRow::updateMyPositionScore(const UserScore& userScore, int pos) {
    fill(std::to_string(pos + 1), userScore.username, userScore.level, userScore.score, userScore.nation);
}

} // namespace vantorel
