/*
 * Steps a single-player race once a frame through its states: START releases the cars, RUNNING
 * advances the race clock, and PRE_GAME_OVER waits out the camera tour before WIN or LOSE. The
 * pause, resume and finish methods first check the state they may leave, so a repeated or late
 * call does nothing. Two clocks are in use: sceneTime is scaled and stands still while the time
 * scale is 0, whereas the tour is timed in real time from the stamp in from.
 */
#include "race/game.hpp"

#include <algorithm>
#include <string>

#include "data/game_data.hpp"
#include "data/money.hpp"
#include "data/profile_manager.hpp"
#include "data/user_profile.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene_manager.hpp"
#include "engine/core/time.hpp"
#include "engine/input/input.hpp"
#include "engine/platform/device.hpp"
#include "engine/prefs/preference_store.hpp"
#include "engine/render/lod_group.hpp"
#include "race/camera/auto_cam.hpp"
#include "race/base_car_manager.hpp"
#include "race/car/car_data.hpp"
#include "race/effects/environment_effect_controller.hpp"
#include "race/camera/hand_held_cam.hpp"
#include "race/track/map.hpp"
#include "race/race_hud.hpp"
#include "race/sound_manager.hpp"
#include "shell/auto_fade.hpp"
#include "shell/fb_ads.hpp"
#include "shell/google_analytics.hpp"

namespace vantorel {

Game::GAME_STATE Game::gameState = Game::GAME_STATE::INIT;

const char* Game::gameStateName(GAME_STATE state) {
    switch (state) {
    case GAME_STATE::INIT: return "INIT";
    case GAME_STATE::DISCONNECTED: return "DISCONNECTED";
    case GAME_STATE::START: return "START";
    case GAME_STATE::RUNNING: return "RUNNING";
    case GAME_STATE::PAUSE: return "PAUSE";
    case GAME_STATE::PRE_GAME_OVER: return "PRE_GAME_OVER";
    case GAME_STATE::WIN: return "WIN";
    case GAME_STATE::LOSE: return "LOSE";
    }
    // Reached only by a value outside the enum, since the switch covers each named state.
    return "INIT";
}

// Both are defined here, where BaseCarManager is a complete type; the header only declares it, and
// the unique_ptr must be able to delete it.
Game::Game() = default;
Game::~Game() = default;

void Game::resetForTests() { gameState = GAME_STATE::INIT; }

float Game::sceneTime() { return engine::Time::timeSinceLevelLoad(); }

int Game::cameraPointCount() const { return map ? static_cast<int>(map->cameraPoint.size()) : 0; }

bool Game::backKeyReleased() { return engine::Input::getKeyUp(engine::KeyCode::Escape); }

void Game::awake() {
    // Done in awake so that the stores are set up before startRace reads the selected car.
    ProfileManager::init();
    engine::Device::setTargetFrameRate(30);
}

void Game::start() { startRace(); }

void Game::startRace() {
    // Arms one interstitial for the next menu; flushed with the race's results.
    engine::Preferences::store().setInt(FBads::SHOW_AD, 1);
    environmentEffectController = getComponentsInChildren<EnvironmentEffectController>(true);
    gameState = GAME_STATE::INIT;
    if (GameData::isSinglePlayer) {
        carManager = std::make_unique<SinglePlayerCarManger>(this);
    } else {
        carManager = std::make_unique<MultiplayerCarManager>(this);
        // Multiplayer outside wifi mode begins with scaled time stopped, so sceneTime does not
        // advance until the scale is raised.
        if (!GameData::isWifiMode) engine::Time::setTimeScale(0.0f);
    }
    from = engine::Time::realtimeSinceStartup();
    GameData::resetData();
    const int selectedCar = ProfileManager::userProfile ? ProfileManager::userProfile->SelectedCar() : 0;
    GoogleAnalytics::LogScreen(engine::SceneManager::activeSceneName() + ",Car:" + std::to_string(selectedCar));
}

void Game::update() {
    if (GameData::isSinglePlayer) updateSinglePlayerGame();
}

void Game::onApplicationPause(bool paused) {
    if (paused)
        pauseGame();
    else
        resumeGame();
}

void Game::updateSinglePlayerGame() {
    // There is no car manager until startRace has made one, and the cases below use it unchecked.
    if (!carManager) return;
    switch (gameState) {
    case GAME_STATE::START:
        carManager->Update();
        // Counted from the scene load, not from the entry into START: a race that enters START at
        // 5 s is released on its first update there.
        if (sceneTime() > START_DELAY) {
            gameState = GAME_STATE::RUNNING;
            carManager->unfreeze();
            if (soundManager) {
                soundManager->playMusic();
                soundManager->playEngine();
            }
            // The elimination clock starts at the release, so the seconds spent in START do not
            // count towards it. The field belongs to the single-player manager, hence the cast.
            if (GameData::selectedMode == GameData::ELIMINATION)
                if (auto* single = dynamic_cast<SinglePlayerCarManger*>(carManager.get()))
                    single->lastEliminate = sceneTime();
        }
        break;
    case GAME_STATE::RUNNING:
        if (soundManager && soundManager->engine)
            if (CarData* data = carManager->playerCarData()) data->UpdateEngineSoundPitch(soundManager->engine);
        carManager->Update();
        // Grows only in this state, so the countdown, pauses and the camera tour stay out of the
        // race time that the score is worked out from.
        stateTime += engine::Time::deltaTime();
        // The switch has already chosen its case, so the key release that pauses the race is not
        // also taken as a resume in the same frame.
        if (backKeyReleased()) pauseGame();
        break;
    case GAME_STATE::PAUSE:
        if (backKeyReleased()) resumeGame();
        break;
    case GAME_STATE::PRE_GAME_OVER: {
        carManager->UpdatePreGameOver();
        // Without camera points the tour lasts as one point would.
        const int points = std::max(1, cameraPointCount());
        // Four camera points give 3 * 4 - 0.1 = 11.9 s of real time since preGameOver; a map
        // without points gives 2.9 s.
        if (engine::Time::realtimeSinceStartup() - from > CAMERA_HOLD * points - 0.1) {
            // Places 1 to 3 win; 4 and later lose.
            if (GameData::rank < 4)
                winGame();
            else
                loseGame();
        }
        break;
    }
    case GAME_STATE::WIN: updateWin(); break;
    case GAME_STATE::LOSE: updateLose(); break;
    case GAME_STATE::INIT:
    case GAME_STATE::DISCONNECTED: break;
    }
}

void Game::pauseGame() {
    if (gameState != GAME_STATE::RUNNING) return;
    engine::Time::setTimeScale(0.0f);
    gameState = GAME_STATE::PAUSE;
    if (soundManager) soundManager->stopAllLoopSound();
}

void Game::resumeGame() {
    if (gameState != GAME_STATE::PAUSE) return;
    // Whatever was set on the pause screen survives a crash later in the race.
    engine::Preferences::store().flush();
    engine::Time::setTimeScale(1.0f);
    gameState = GAME_STATE::RUNNING;
    if (soundManager) soundManager->replayAll();
}

void Game::preGameOver() {
    if (gameState != GAME_STATE::RUNNING || !carManager) return;
    for (engine::GameObject* car : carManager->player)
        if (car)
            if (auto* lod = car->getComponent<engine::LODGroup>()) lod->forceLOD(0);
    if (engine::GameObject* car = carManager->getPlayer())
        if (auto* data = car->getComponent<CarData>()) data->changeController();
    carManager->preGameOver();
    if (menuRenderer) menuRenderer->setLastChangeToPreGameOver(sceneTime());
    // The state changes before the results are counted, so a second call stops at the check above
    // and the reward is paid once.
    gameState = GAME_STATE::PRE_GAME_OVER;
    from = engine::Time::realtimeSinceStartup();
    startCoroutine(switchCameraView());
    if (soundManager) soundManager->playPreGameOver();
    // Sets GameData::reward and GameData::score, which are added to the profile below. It also
    // posts the profile's score as it was before this race, so it has to come before that
    // addition.
    calculateReward();
    calculateAchievement();
    GameData::resetGlobalPowerUp();
    if (UserProfile* profile = ProfileManager::userProfile.get()) {
        profile->Money(addMoneyClamped(profile->Money(), GameData::reward));
        profile->Score(addMoneyClamped(profile->Score(), GameData::score));
        // The items fired in this race leave the kept record; the unfired stay the player's.
        profile->saveEquippedPowerUps();
    }
    engine::Preferences::store().flush();
}

engine::Routine Game::switchCameraView() {
    // The chase camera keeps the picture for another half second before the fly-by camera takes
    // over.
    co_await engine::WaitForSeconds{0.5f};
    if (autoCam) autoCam->gameObject().setActive(false);
    if (handHeldCam) handHeldCam->gameObject().setActive(true);
    changeCam();
}

void Game::changeCam() {
    const int points = cameraPointCount();
    // Also keeps the remainder below from dividing by zero.
    if (points == 0) return;
    // camMode starts at -1, so the first call gives point 0; with three points the order is 0, 1,
    // 2, 0.
    camMode = (camMode + 1) % points;
    lastChangeCam = sceneTime();
    engine::Transform* point = map->cameraPoint[static_cast<std::size_t>(camMode)];
    if (handHeldCam && point) handHeldCam->transform().setPosition(point->position());
}

void Game::winGame() {
    if (gameState != GAME_STATE::PRE_GAME_OVER) return;
    gameState = GAME_STATE::WIN;
    if (soundManager) soundManager->playWin();
    endTour();
}

void Game::loseGame() {
    if (gameState != GAME_STATE::PRE_GAME_OVER) return;
    gameState = GAME_STATE::LOSE;
    if (soundManager) soundManager->playLose();
    endTour();
}

void Game::endTour() {
    // A result button may already have started a fade; freezing time would stop it half-way.
    if (!AutoFade::Fading()) engine::Time::setTimeScale(0.0f);
    if (autoCam) autoCam->gameObject().setActive(true);
    if (handHeldCam) handHeldCam->gameObject().setActive(false);
}

void Game::changeQuality() {
    for (EnvironmentEffectController* effect : environmentEffectController)
        if (effect) effect->ChangeQualitySettings();
}

void Game::updatePause() {
    if (backKeyReleased()) resumeGame();
}

void Game::updateWin() {
    if (!backKeyReleased()) return;
    AutoFade::LoadLevel("MainMenu");
    // endTour may have stopped time, and the fade to the menu needs it running.
    engine::Time::setTimeScale(1.0f);
}

void Game::updateLose() { updateWin(); }

} // namespace vantorel
