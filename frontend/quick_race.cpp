/*
 * Lets the player pick a mode and a map, then writes the race settings for that pair into
 * GameData. The choice lives in GameData and not in the menu, so each handler changes it there and
 * calls showChoice() to bring the pictures into line. raceNow() runs configureRaceNow() before it
 * asks for the "Load" level, so the settings are in place when the change of level is requested.
 */
#include "frontend/quick_race.hpp"

#include "data/game_data.hpp"
#include "data/profile_manager.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/random.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/ui_layout.hpp"
#include "frontend/main_menu_sound.hpp"
#include "frontend/menu_controls.hpp"
#include "frontend/menu_text.hpp"
#include "shell/auto_fade.hpp"
#include "shell/level_loader.hpp"

namespace vantorel {

void QuickRace::bindControls(engine::UiLayout& layout) {
    bindHeader(layout);
    for (int i = 0; i < 4; ++i) modeImage[static_cast<std::size_t>(i)] = &layout.bind<engine::Control>(MenuControls::row("modeImage", i));
    // MAP_COUNT must not exceed the 8 places of mapImage, since the index is not checked against
    // the array.
    for (int i = 0; i < GameData::MAP_COUNT; ++i)
        mapImage[static_cast<std::size_t>(i)] = &layout.bind<engine::Control>(MenuControls::row("mapImage", i));
    mapName = &layout.bind<engine::Label>("mapName");
    const std::pair<const char*, void (QuickRace::*)()> handlers[] = {
        {"nextMode", &QuickRace::nextMode}, {"prevMode", &QuickRace::prevMode}, {"nextMap", &QuickRace::nextMap},
        {"prevMap", &QuickRace::prevMap},   {"random", &QuickRace::random},     {"back", &QuickRace::back},
        {"raceNow", &QuickRace::raceNow},
    };
    // The init-capture copies the member pointer into the lambda; a structured binding cannot be
    // captured by its plain name before C++20. The copy also outlives the local table.
    for (const auto& [name, handler] : handlers) MenuControls::onClick(layout, name, [this, handler = handler] { (this->*handler)(); });
    audioSource = MainMenuSound::addSource(gameObject(), "audioSource", MainMenuSound::kMenuMusic, true);
    click = MainMenuSound::addSource(gameObject(), "click", MainMenuSound::kClickSound, false);
}

// Hides every picture before showing the chosen ones, so it does not need to know the previous
// choice. A mode or map out of range leaves its group without a picture.
void QuickRace::showChoice() {
    for (engine::Control* image : modeImage) image->hide();
    for (engine::Control* image : mapImage) image->hide();
    // The settings may come from a damaged level table or an old race; show a valid choice.
    if (GameData::selectedMode >= 0 && GameData::selectedMode < 4) modeImage[static_cast<std::size_t>(GameData::selectedMode)]->show();
    if (GameData::selectedMap >= 0 && GameData::selectedMap < GameData::MAP_COUNT)
        mapImage[static_cast<std::size_t>(GameData::selectedMap)]->show();
}

void QuickRace::start() {
    ProfileManager::init();
    showChoice();
    audioSource->setVolume(MainMenuSound::musicVolume());
    audioSource->play();
    click->setVolume(MainMenuSound::soundVolume());
    LevelLoader::isLoading = true;
}

void QuickRace::update() {
    if (MenuControls::backKeyReleased())
        AutoFade::LoadLevel("MainMenu");
    else
        updateInfo();
    // Set every frame from GameData, which is why the map handlers and showChoice() do not touch
    // the label.
    mapName->setText(MenuText::mapName(GameData::selectedMap));
}

// Stopping first makes quick presses restart the sound from its beginning.
void QuickRace::playClick() {
    click->stop();
    click->play();
}

void QuickRace::nextMode() {
    playClick();
    // Wraps from the last mode to the first: 3 + 1 = 4, and 4 % 4 = 0. The sum is a plain integer,
    // hence the cast back to the enum.
    GameData::selectedMode = static_cast<GameData::GAME_MODE>((GameData::selectedMode + 1) % 4);
    showChoice();
}

void QuickRace::prevMode() {
    playClick();
    // The test comes before the subtraction, because -1 % 4 is -1 in C++ and would not wrap to 3.
    // It also brings a negative setting back into range.
    GameData::selectedMode = static_cast<GameData::GAME_MODE>(GameData::selectedMode <= 0 ? 3 : GameData::selectedMode - 1);
    showChoice();
}

void QuickRace::nextMap() {
    playClick();
    GameData::selectedMap = static_cast<GameData::MAP_NAME>((GameData::selectedMap + 1) % GameData::MAP_COUNT);
    showChoice();
}

void QuickRace::prevMap() {
    playClick();
    GameData::selectedMap = static_cast<GameData::MAP_NAME>(GameData::selectedMap <= 0 ? GameData::MAP_COUNT - 1 : GameData::selectedMap - 1);
    showChoice();
}

void QuickRace::random() {
    playClick();
    GameData::selectedMode = static_cast<GameData::GAME_MODE>(engine::Random::range(0, 4));
    GameData::selectedMap = static_cast<GameData::MAP_NAME>(engine::Random::range(0, GameData::MAP_COUNT));
    showChoice();
}

void QuickRace::back() {
    playClick();
    AutoFade::LoadLevel("MainMenu");
}

// Touches nothing but GameData, so it needs no menu object, only selectedMode and selectedMap set
// beforehand. Each mode writes just the fields it lists: the durations change only for TIME_TRIAL
// and numberCheckpoints only for CHECK_POINT, while the other modes leave the old values there. A
// mode outside the four cases keeps the earlier race and player counts as well.
void QuickRace::configureRaceNow() {
    GameData::isSinglePlayer = true;
    GameData::level = -1;
    switch (GameData::selectedMode) {
    case GameData::CLASSIC:
    case GameData::ELIMINATION:
        GameData::numberRaces = 2;
        GameData::numberPlayers = 6;
        break;
    case GameData::TIME_TRIAL:
        GameData::numberRaces = 1;
        GameData::numberPlayers = 1;
        // INDIA has longer limits than the other maps, 80, 100 and 120 against 60, 70 and 80. Both
        // sets rise from first to third.
        if (GameData::selectedMap == GameData::INDIA) {
            GameData::durationFirst = 80;
            GameData::durationSecond = 100;
            GameData::durationThird = 120;
        } else {
            GameData::durationFirst = 60;
            GameData::durationSecond = 70;
            GameData::durationThird = 80;
        }
        break;
    case GameData::CHECK_POINT:
        GameData::numberRaces = 2;
        GameData::numberPlayers = 5;
        GameData::numberCheckpoints = 8;
        break;
    }
    GameData::selectedEvent = -1;
}

void QuickRace::raceNow() {
    playClick();
    configureRaceNow();
    // A race entry: the garage it opens is on the way to a race, not a browse.
    if (AutoFade::LoadLevel("Load")) MenuStatics::isLoadingShop = false;
}

} // namespace vantorel
