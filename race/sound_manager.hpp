#pragma once

#include "engine/core/component.hpp"

namespace engine {
class AudioSource;
}

namespace vantorel {

// The race scene's sound player. Effects and loops play at the sound volume, the music at the
// music volume, both read from the settings each time a sound starts. The engine and nitro
// engine loops exclude each other; the crash sounds do not overlap and play only while the race
// runs; pausing remembers the loops that were playing and resuming starts them again.
class SoundManager : public engine::Component {
public:
    engine::AudioSource* music = nullptr;
    engine::AudioSource* brake = nullptr;
    engine::AudioSource* click = nullptr;
    engine::AudioSource* item = nullptr;
    engine::AudioSource* countDown = nullptr;
    engine::AudioSource* crash = nullptr;
    engine::AudioSource* obstacleCrash = nullptr;
    engine::AudioSource* startEngine = nullptr;
    engine::AudioSource* preGameOver = nullptr;
    engine::AudioSource* carFly = nullptr;
    engine::AudioSource* landed = nullptr;
    engine::AudioSource* lose = nullptr;
    engine::AudioSource* win = nullptr;
    engine::AudioSource* engine = nullptr;
    engine::AudioSource* engineNitro = nullptr;
    engine::AudioSource* police = nullptr;

    // Picks the race's music track.
    void start() override;

    void playCountDown();
    void playStartEngine();
    void playMusic();
    void playEngine();
    void playEngineNitro();
    void playBrake();
    void playClick();
    void playItem();
    void playCarFly();
    void playCrash();
    void playObstacleCrash();
    void playLanded();
    void playPolice();
    void playPreGameOver();
    void playWin();
    void playLose();
    void stopAllLoopSound();
    void replayAll();

private:
    bool isMusicPlaying = false;
    bool isEnginePlaying = false;
    bool isEngineNitroPlaying = false;
    bool isPolicePlaying = false;
    bool isPreGameOverPlaying = false;
};

} // namespace vantorel
