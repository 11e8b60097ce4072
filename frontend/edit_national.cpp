/*
 * Lets the player pick a nation from flag tiles and shows the player's title, score and title
 * progress. A tile press reaches ChooseNation, which turns the tile's name back into an index,
 * stores it in the profile and refreshes the ShowNational badge. The flags are not touched there:
 * update reads the profile on each frame and marks the current one.
 */
#include "frontend/edit_national.hpp"

#include <charconv>

#include "data/profile_manager.hpp"
#include "data/reward_data.hpp"
#include "data/user_profile.hpp"
#include "engine/prefs/preference_store.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/progress_bar.hpp"
#include "engine/ui/texture_sprite.hpp"
#include "engine/ui/ui_layout.hpp"
#include "frontend/menu_controls.hpp"
#include "frontend/show_national.hpp"
#include "shell/auto_fade.hpp"

namespace vantorel {

int EditNational::nationOfTile(std::string_view name) {
    constexpr std::string_view prefix = "Panel ";
    if (name.substr(0, prefix.size()) != prefix) return -1;
    const std::string_view digits = name.substr(prefix.size());
    int n = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
    // Everything after the prefix must be one number without a leading zero, so "Panel 07" and
    // "Panel 7x" both give -1.
    if (ec != std::errc() || end != digits.data() + digits.size() || digits.empty() || digits[0] == '0') return -1;
    return n >= 1 && n <= kNations ? n - 1 : -1;
}

void EditNational::bindControls(engine::UiLayout& layout) {
    bindHeader(layout);
    for (int i = 0; i < kNations; ++i) {
        chooseFlag[static_cast<std::size_t>(i)] = &layout.bind<engine::Button>(MenuControls::row("chooseFlag", i));
        // Tile names count from 1 while the chooseFlag rows count from 0; nationOfTile undoes the
        // shift. The handler receives the pressed control, so one method serves all the tiles.
        MenuControls::onClick(layout, "Panel " + std::to_string(i + 1), [this](engine::Control& tile) { ChooseNation(tile); });
    }
    titleIcon = &layout.bind<engine::TextureSprite>("titleIcon");
    for (int t = 0; t < kTitles; ++t) titleImage[static_cast<std::size_t>(t)] = "menu_title_" + std::to_string(t);
    titleScore = &layout.bind<engine::Label>("titleScore");
    titleValue = &layout.bind<engine::ProgressBar>("titleValue");
    MenuControls::onClick(layout, "Back", [this] { Back(); });
    MenuControls::onClick(layout, "titleOnClick", [this] { titleOnClick(); });
    gameObject().addComponent<ShowNational>()->bind(layout, "flagIcon");
}

void EditNational::start() {
    const UserProfile& user = *ProfileManager::userProfile;
    const int t = RewardData::getTitleID(user.Score());
    // The title id indexes the ten texture names built in bindControls, so adding a title means
    // raising kTitles too.
    titleIcon->setTexture(titleImage[static_cast<std::size_t>(t)]);
    titleValue->setValue(RewardData::getTitleProgress(user.Score()));
    titleScore->setText(std::to_string(user.Score()) + "/" + std::to_string(RewardData::getTitleLevel(user.Score())));
    markCurrent();
}

// Leaves exactly one flag enabled, or none if the stored nation lies outside 0 to 85.
void EditNational::markCurrent() {
    const int current = ProfileManager::userProfile->Nation();
    for (int i = 0; i < kNations; ++i) chooseFlag[static_cast<std::size_t>(i)]->setEnabled(i == current);
}

void EditNational::update() {
    const int current = ProfileManager::userProfile->Nation();
    if (current >= 0 && current < kNations) chooseFlag[static_cast<std::size_t>(current)]->setEnabled(true);
    if (MenuControls::backKeyReleased()) AutoFade::LoadLevel("UserInfo");
    else updateInfo();
    markCurrent();
}

void EditNational::ChooseNation(engine::Control& control) {
    const int nation = nationOfTile(control.name());
    // A name that is not a valid tile keeps the nation as it was; the flush and the badge refresh
    // still run.
    if (nation >= 0) ProfileManager::userProfile->Nation(nation);
    engine::Preferences::store().flush();
    if (auto* badge = gameObject().getComponent<ShowNational>()) badge->refresh();
}

void EditNational::Back() { AutoFade::LoadLevel("UserInfo"); }

void EditNational::titleOnClick() {
    // The flag is raised only when LoadLevel returns true; otherwise it keeps its value.
    if (AutoFade::LoadLevel("Achievement")) MenuStatics::isLoadingTitle = true;
}

} // namespace vantorel
