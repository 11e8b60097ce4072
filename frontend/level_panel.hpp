#pragma once

#include <array>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/component.hpp"
#include "engine/ui/tween.hpp"

namespace engine {
class Button;
class Control;
class Label;
class ScrollPanel;
class TextureSprite;
class UiLayout;
} // namespace engine

namespace vantorel {

class MainMenuSound;

// The career level chooser of the main menu's career panel: one level at a time on the scrolling
// world map, with its season, map, mode, race figures, stars, bonus missions and weather, and
// whether it can be played. Showing a level writes its race settings into GameData.
class LevelPanel : public engine::Component {
public:
    static constexpr float kRestoreDelay = 0.1f;

    MainMenuSound* mainMenuSound = nullptr;
    std::string sunny = "menu_weather_sunny";
    std::string rainy = "menu_weather_rainy";
    std::array<std::string, 8> mapPreviewImage; // texture names by GameData::MAP_NAME
    engine::TextureSprite* weatherSprite = nullptr;
    engine::TextureSprite* mapSprite = nullptr;
    std::array<engine::Control*, 8> seasonImage{};
    engine::Control* levelPanel = nullptr;
    engine::ScrollPanel* worldMap = nullptr;
    engine::TextureSprite* raceMode = nullptr;
    std::array<engine::Control*, 5> star{};
    engine::Button* nextLevel = nullptr;
    engine::Button* prevLevel = nullptr;
    engine::Button* nextSeasonButton = nullptr;
    engine::Button* prevSeasonButton = nullptr;
    engine::Label* raceInfo = nullptr;
    engine::Label* mapName = nullptr;
    engine::Label* levelName = nullptr;
    engine::Label* levelModeLabel = nullptr;
    engine::Label* mission_1 = nullptr;
    engine::Label* mission_2 = nullptr;
    engine::Label* unlockText = nullptr;
    engine::Button* playButton = nullptr;
    engine::TweenVec2* levelTweenAnimation = nullptr;

    explicit LevelPanel(MainMenuSound* sound) : mainMenuSound(sound) {}

    void bindControls(engine::UiLayout& layout);

    void next();
    void prev();
    void nextSeason();
    void prevSeason();
    void play();
    void updateMap(bool isLevelCanSelected);

    // In the world map's own units, y up.
    static glm::vec3 getLocationPosition(int map);
    static glm::vec2 getScrollPosition(int map);

    void start() override;

    int shownLevel() const { return level; }
    int shownSeason() const { return selectedSeason; }
    bool canPlay() const { return isCanPlay; }

private:
    engine::Routine restore();
    bool playable() const;
    void showSeason();

    int level = 1;
    int selectedSeason = 0;
    bool isCanPlay = false;
    bool isLoadingLevel = false;
};

} // namespace vantorel
