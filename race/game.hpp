#pragma once

#include <memory>
#include <vector>

#include "shell/server_highscore.hpp"

namespace vantorel {

class AutoCam;
class BaseCarManager;
class EnvironmentEffectController;
class HandHeldCam;
class Map;
class RaceHud;
class SoundManager;
class TrailController;

// The race driver: one per race scene. Owns the race state machine, the car manager and the
// race clock; pauses and resumes; runs the finish sequence and the fly-by camera tour.
class Game : public ServerHighscore {
public:
    enum class GAME_STATE {
        INIT = 0,
        DISCONNECTED = 1,
        START = 2,
        RUNNING = 3,
        PAUSE = 4,
        PRE_GAME_OVER = 5,
        WIN = 6,
        LOSE = 7
    };
    static const char* gameStateName(GAME_STATE state);

    // The one race state; carries over into the next scene until its driver starts.
    static GAME_STATE gameState;
    static constexpr float TIME_OUT = 10.0f;

    // Seconds in START before the release.
    static constexpr float START_DELAY = 3.0f;
    // Seconds each fly-by camera point is held.
    static constexpr float CAMERA_HOLD = 3.0f;

    Game();
    ~Game() override;

    // Scene references; any may be null (the race runs without what is missing).
    AutoCam* autoCam = nullptr;
    HandHeldCam* handHeldCam = nullptr;
    Map* map = nullptr;
    RaceHud* menuRenderer = nullptr;
    TrailController* trailController = nullptr;
    SoundManager* soundManager = nullptr;
    std::unique_ptr<BaseCarManager> carManager;
    std::vector<EnvironmentEffectController*> environmentEffectController;
    // Real-time stamp (seconds of the frame loop's unscaled clock) the camera tour is timed from.
    double from = 0.0;
    float stateTime = 0.0f;
    int camMode = -1;
    float lastChangeCam = 0.0f;

    float StateTime() const { return stateTime; }
    float LastChangeCam() const { return lastChangeCam; }

    // Engine hooks.
    void awake() override;
    void start() override;
    void update() override;
    void onApplicationPause(bool paused) override;

    void pauseGame();
    void resumeGame();
    // The finish sequence; acts only in RUNNING.
    void preGameOver();
    // The end of the camera tour; act only in PRE_GAME_OVER.
    void winGame();
    void loseGame();
    // Moves the fly-by camera to the next camera point.
    void changeCam();
    void changeQuality();

    // Race results and career progress (own source file); called only from preGameOver.
    void calculateReward();
    void calculateAchievement();
    void nextLevel();

    void updatePause();
    void updateWin();
    void updateLose();

    // Scene clock: seconds since the race scene loaded, scaled.
    static float sceneTime();
    // Number of camera points of the map (0 without a map).
    int cameraPointCount() const;

    // Restores the static state (tests).
    static void resetForTests();

protected:
    // The start sequence of the race scene.
    void startRace();
    void updateSinglePlayerGame();
    engine::Routine switchCameraView();
    // The chase camera back, the fly-by camera off, time stopped.
    void endTour();
    // The back key was released this frame.
    static bool backKeyReleased();
};

} // namespace vantorel
