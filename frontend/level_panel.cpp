/*
 * Lets the player browse career levels by season and start a race on the chosen one. Every change
 * of selection sets a level counted from 0 and a season counted from 1, then goes through
 * updateMap, which configures GameData and redraws the panel. updateMap also sets isCanPlay, which
 * play obeys, and an accepted load sets isLoadingLevel, which freezes the selection. bindControls
 * must run before any of this, and mainMenuSound must be set before a button is pressed.
 */
#include "frontend/level_panel.hpp"

#include <algorithm>

#include "data/game_data.hpp"
#include "data/level_description.hpp"
#include "data/mission_description.hpp"
#include "data/profile_manager.hpp"
#include "data/season_description.hpp"
#include "data/user_profile.hpp"
#include "engine/core/format.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/scroll_panel.hpp"
#include "engine/ui/texture_sprite.hpp"
#include "engine/ui/ui_layout.hpp"
#include "frontend/main_menu_sound.hpp"
#include "frontend/menu_controls.hpp"
#include "frontend/menu_statics.hpp"
#include "frontend/menu_text.hpp"
#include "shell/auto_fade.hpp"

namespace vantorel {
namespace {

constexpr int kLastLevel = UserProfile::NUMBER_MAP - 1;

// The pin marks its map with the middle of its lower edge.
constexpr glm::vec2 kPinAnchor{0.5f, 1.0f};

// The range is half open: a season starting at level 10 with 5 levels holds 10 to 14, and 15 is
// outside.
bool inSeason(int level, int season) {
    const int first = SeasonDescription::getFirstLevelInSeason(season);
    return level >= first && level < first + SeasonDescription::getNumberLevelBySeason(season);
}

} // namespace

void LevelPanel::bindControls(engine::UiLayout& layout) {
    using engine::Control;
    for (int i = 0; i < GameData::MAP_COUNT; ++i) mapPreviewImage[static_cast<std::size_t>(i)] = "menu_map_preview_" + std::to_string(i);
    weatherSprite = &layout.bind<engine::TextureSprite>("weatherSprite");
    mapSprite = &layout.bind<engine::TextureSprite>("mapSprite");
    for (int i = 0; i < 8; ++i) seasonImage[static_cast<std::size_t>(i)] = &layout.bind<Control>(MenuControls::row("seasonImage", i));
    levelPanel = &layout.bind<Control>("levelPanel");
    worldMap = &layout.bind<engine::ScrollPanel>("worldMap");
    raceMode = &layout.bind<engine::TextureSprite>("raceMode");
    for (int i = 0; i < 5; ++i) star[static_cast<std::size_t>(i)] = &layout.bind<Control>(MenuControls::row("star", i));
    nextLevel = &layout.bind<engine::Button>("nextLevel");
    prevLevel = &layout.bind<engine::Button>("prevLevel");
    nextSeasonButton = &layout.bind<engine::Button>("nextSeasonButton");
    prevSeasonButton = &layout.bind<engine::Button>("prevSeasonButton");
    raceInfo = &layout.bind<engine::Label>("raceInfo");
    mapName = &layout.bind<engine::Label>("mapName");
    levelName = &layout.bind<engine::Label>("levelName");
    levelModeLabel = &layout.bind<engine::Label>("levelModeLabel");
    mission_1 = &layout.bind<engine::Label>("mission_1");
    mission_2 = &layout.bind<engine::Label>("mission_2");
    unlockText = &layout.bind<engine::Label>("unlockText");
    playButton = &layout.bind<engine::Button>("playButton");
    levelTweenAnimation = &layout.bindTween<engine::TweenVec2>("levelTweenAnimation");
    MenuControls::onClick(layout, "nextLevel", [this] { next(); });
    MenuControls::onClick(layout, "prevLevel", [this] { prev(); });
    MenuControls::onClick(layout, "nextSeasonButton", [this] { nextSeason(); });
    MenuControls::onClick(layout, "prevSeasonButton", [this] { prevSeason(); });
    MenuControls::onClick(layout, "playButton", [this] { play(); });
}

void LevelPanel::start() { startCoroutine(restore()); }

// start returns at once and the stored selection appears only after the delay; until then level
// and selectedSeason keep their earlier values.
engine::Routine LevelPanel::restore() {
    co_await engine::WaitForSeconds{kRestoreDelay};
    const int stored = ProfileManager::userProfile->SelectedLevel();
    // A damaged store must not pick a level outside the career.
    level = stored >= 0 && stored <= kLastLevel ? stored : 0;
    // getSeason counts levels from 1 while level counts from 0, so level 0 is asked for as 1.
    selectedSeason = SeasonDescription::getSeason(level + 1);
    showSeason();
    // No playable test is made here: updateMap stores a selected level only when it was called
    // with one that can be selected.
    updateMap(true);
}

// Both locks must be open, so an unlocked level in a locked season still cannot be played.
bool LevelPanel::playable() const {
    const UserProfile& user = *ProfileManager::userProfile;
    return user.isLevelUnlocked(level) && user.isSeasonUnlocked(selectedSeason);
}

void LevelPanel::showSeason() {
    for (engine::Control* image : seasonImage) image->hide();
    // Seasons 1 to 8 use images 0 to 7. The clamp keeps the index inside the array, so a season of
    // 0 shows the first image and 9 the last.
    seasonImage[static_cast<std::size_t>(std::clamp(selectedSeason, 1, 8) - 1)]->show();
}

void LevelPanel::next() {
    if (isLoadingLevel) return;
    mainMenuSound->ButtonClick();
    const int first = SeasonDescription::getFirstLevelInSeason(selectedSeason);
    const int count = SeasonDescription::getNumberLevelBySeason(selectedSeason);
    // Wraps inside the season: with a first level of 10 and 5 levels, 13 goes to 14 and 14 goes
    // back to 10. Locked levels are not skipped; updateMap shows them as locked.
    level = level + 1 >= first + count ? first : level + 1;
    updateMap(playable());
}

void LevelPanel::prev() {
    if (isLoadingLevel) return;
    mainMenuSound->ButtonClick();
    const int first = SeasonDescription::getFirstLevelInSeason(selectedSeason);
    const int count = SeasonDescription::getNumberLevelBySeason(selectedSeason);
    // The mirror of next: in a season of levels 10 to 14, 10 goes to 14.
    level = level - 1 < first ? first + count - 1 : level - 1;
    updateMap(playable());
}

void LevelPanel::nextSeason() {
    if (isLoadingLevel) return;
    mainMenuSound->ButtonClick();
    selectedSeason = selectedSeason >= 8 ? 1 : selectedSeason + 1;
    const int remembered = ProfileManager::userProfile->getLastSelectedLevelInSeason(selectedSeason);
    // A remembered level that lies outside the season, such as one never saved properly, falls
    // back to the season's first level, so level and selectedSeason stay in agreement.
    level = inSeason(remembered, selectedSeason) ? remembered : SeasonDescription::getFirstLevelInSeason(selectedSeason);
    updateMap(playable());
    showSeason();
}

void LevelPanel::prevSeason() {
    if (isLoadingLevel) return;
    mainMenuSound->ButtonClick();
    // Seasons form a ring, so going back from 1 gives 8.
    selectedSeason = selectedSeason <= 1 ? 8 : selectedSeason - 1;
    const int remembered = ProfileManager::userProfile->getLastSelectedLevelInSeason(selectedSeason);
    level = inSeason(remembered, selectedSeason) ? remembered : SeasonDescription::getFirstLevelInSeason(selectedSeason);
    updateMap(playable());
    showSeason();
}

// Redraws everything for the current level. The argument decides only whether the level is saved
// and can be played; a locked one still gets its map, missions and stars.
void LevelPanel::updateMap(bool isLevelCanSelected) {
    UserProfile& user = *ProfileManager::userProfile;
    GameData::level = level;
    // Must come before the reads of the map, mode and race sizes below, which would otherwise
    // describe the level shown before.
    LevelDescription::configLevel(level);
    if (isLevelCanSelected) {
        // Only a selectable level is saved, so looking through locked ones leaves the stored
        // choice as it was.
        user.SelectedLevel(level);
        playButton->setBackgroundColor({1.0f, 1.0f, 1.0f, 0.0f});
        unlockText->setText("");
        isCanPlay = true;
        user.saveLastSelectedLevelInSeason(selectedSeason, level);
    } else {
        isCanPlay = false;
        playButton->setBackgroundColor({0.0f, 0.0f, 0.0f, 0.5f});
        const int season = SeasonDescription::getSeason(level + 1);
        // With the season open, what is missing is the level before this one; otherwise the text
        // names the stars the season needs.
        if (user.isSeasonUnlocked(season))
            unlockText->setText("Finish  previous  level  to  unlock");
        else
            unlockText->setText(std::to_string(SeasonDescription::getNumberStarsToUnlock(season)) + "  stars  to  unlock");
    }
    const int map = GameData::selectedMap;
    // For USA the pin (40, -74) becomes (40, 74) in the frame. A panel of 100 by 60 is then placed
    // at (-10, 14), which puts the middle of its lower edge on that point.
    const glm::vec3 pin = getLocationPosition(map);
    // The map's units are y up; the frame's are y down.
    levelPanel->setPosition(glm::vec2(pin.x, -pin.y) - levelPanel->size() * kPinAnchor);
    // Starting from the current scroll position lets a quick second press carry on from wherever
    // the map has got to, without a jump.
    levelTweenAnimation->setStartValue(worldMap->scrollPosition());
    levelTweenAnimation->setEndValue(getScrollPosition(map));
    levelTweenAnimation->play();

    mapName->setText(MenuText::mapName(map));
    levelName->setText(std::to_string(level + 1));
    levelModeLabel->setText(MenuText::modeName(GameData::selectedMode));

    const MapProfile& record = user.mapProfile[static_cast<std::size_t>(std::clamp(level, 0, kLastLevel))];
    // The first three stars show the main mission's result, so 2 lights stars 0 and 1. Stars 3 and
    // 4 each follow one side mission and do not depend on that number.
    const int stars = std::clamp(record.MainMission(), 0, 3);
    for (int i = 0; i < 3; ++i) star[static_cast<std::size_t>(i)]->setVisible(i < stars);
    star[3]->setVisible(record.FirstMission());
    star[4]->setVisible(record.SecondMission());

    // There is no default case, so a mode outside these four would leave the text of the previous
    // level.
    switch (GameData::selectedMode) {
    case GameData::CLASSIC: raceInfo->setText(std::to_string(GameData::numberRaces) + " lap(s)"); break;
    case GameData::TIME_TRIAL: raceInfo->setText(engine::Format::shortest(GameData::durationFirst) + " sec"); break;
    case GameData::CHECK_POINT: raceInfo->setText(std::to_string(GameData::numberCheckpoints) + " points"); break;
    case GameData::ELIMINATION: raceInfo->setText(std::to_string(GameData::numberPlayers) + " NPCs"); break;
    }
    mission_1->setText(MissionDescription::getFirstMission(level));
    mission_2->setText(MissionDescription::getSecondMission(level));
    weatherSprite->setTexture(std::string_view(map == GameData::CHINA || map == GameData::EGYPT ? rainy : sunny));
    // A map outside the table keeps the previous picture, since its number would index past the
    // names.
    if (map >= 0 && map < GameData::MAP_COUNT) mapSprite->setTexture(std::string_view(mapPreviewImage[static_cast<std::size_t>(map)]));
}

void LevelPanel::play() {
    mainMenuSound->ButtonClick();
    // The tests come after the click sound, so a press on a locked level is heard but starts
    // nothing.
    if (!isCanPlay || isLoadingLevel) return;
    // The online lobby sets this to false, so a career race has to set it back before the load.
    GameData::isSinglePlayer = true;
    // A race entry: the garage it opens is on the way to a race, not a browse.
    if (AutoFade::LoadLevel("Load")) {
        // Set only when the fader accepts the load, so a refused one leaves the panel usable. From
        // then on the browsing buttons do nothing and cannot change GameData::level under the race
        // being loaded.
        isLoadingLevel = true;
        MenuStatics::isLoadingShop = false;
    }
}

// Positions are in map units with y up, which is why each y is negative. A map without a case gets
// the origin.
glm::vec3 LevelPanel::getLocationPosition(int map) {
    switch (map) {
    case GameData::EGYPT: return {675, -136, 0};
    case GameData::INDIA: return {932, -209, 0};
    case GameData::BRAZIL: return {270, -361, 0};
    case GameData::CHINA: return {1049, -88, 0};
    case GameData::VIET_NAM: return {1070, -190, 0};
    case GameData::PHILIPPINES: return {1150, -216, 0};
    case GameData::THAILAND: return {1055, -214, 0};
    case GameData::USA: return {40, -74, 0};
    default: return {0, 0, 0};
    }
}

// Scroll positions run y down, unlike the pins. For BRAZIL the pin lies at (270, 361) in the
// frame, and taking away the scroll of (60, 286) leaves (210, 75). A new map needs an entry in
// both switches, or its pin and scroll will not match.
glm::vec2 LevelPanel::getScrollPosition(int map) {
    switch (map) {
    case GameData::EGYPT: return {517, 75};
    case GameData::INDIA: return {733, 141};
    case GameData::BRAZIL: return {60, 286};
    case GameData::CHINA: return {800, 0};
    case GameData::VIET_NAM: return {800, 107};
    case GameData::PHILIPPINES: return {800, 100};
    case GameData::THAILAND: return {800, 109};
    case GameData::USA: return {0, 0};
    default: return {0, 0};
    }
}

} // namespace vantorel
