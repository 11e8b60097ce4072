/*
 * Starts and stops the race's sounds through small helpers that accept a missing source. restart
 * cuts a sound off and begins again, while playIfIdle lets one that is playing finish.
 * stopAllLoopSound notes which loops were playing before it silences them, and replayAll starts
 * the noted ones, so they belong in that order. The end-of-race sounds also go through
 * stopAllLoopSound and so overwrite the notes.
 */
#include "race/sound_manager.hpp"

#include "engine/audio/audio.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/audio/sound_bank.hpp"
#include "engine/core/random.hpp"
#include "race/game.hpp"
#include "race/player_settings.hpp"

namespace vantorel {

namespace {

bool playing(const engine::AudioSource* source) { return source && source->isPlaying(); }

void stop(engine::AudioSource* source) {
    if (source) source->stop();
}

// Stop, set the volume and play from the start.
void restart(engine::AudioSource* source, float volume) {
    if (!source) return;
    source->stop();
    source->setVolume(volume);
    source->play();
}

// Play at the volume unless it is already playing.
void playIfIdle(engine::AudioSource* source, float volume) {
    if (!source || source->isPlaying()) return;
    source->setVolume(volume);
    source->play();
}

bool running() { return Game::gameState == Game::GAME_STATE::RUNNING; }

} // namespace

void SoundManager::start() {
    const int track = engine::Random::range(0, engine::SoundBank::kMusicTracks);
    // Only assigns the clip; playMusic is what starts it.
    if (music) music->setClip(engine::Audio::load(engine::SoundBank::musicPath(track)));
}

void SoundManager::playCountDown() {
    playStartEngine();
    if (!countDown) return;
    countDown->setVolume(PlayerSettings::soundVolume());
    countDown->play();
}

void SoundManager::playStartEngine() { restart(startEngine, PlayerSettings::soundVolume()); }

void SoundManager::playMusic() { playIfIdle(music, PlayerSettings::musicVolume()); }

void SoundManager::playEngine() {
    // The early return lets repeated calls leave a running loop alone instead of restarting it.
    // The nitro loop is stopped only when this one is about to start, which keeps the two from
    // sounding together.
    if (!engine || engine->isPlaying()) return;
    stop(engineNitro);
    engine->setVolume(PlayerSettings::soundVolume());
    engine->play();
}

void SoundManager::playEngineNitro() {
    // Without a nitro source this returns before the stop, so the plain engine loop keeps running.
    if (!engineNitro || engineNitro->isPlaying()) return;
    stop(engine);
    engineNitro->setVolume(PlayerSettings::soundVolume());
    engineNitro->play();
}

void SoundManager::playBrake() { restart(brake, PlayerSettings::soundVolume()); }

void SoundManager::playClick() { restart(click, PlayerSettings::soundVolume()); }

void SoundManager::playItem() { restart(item, PlayerSettings::soundVolume()); }

void SoundManager::playCarFly() {
    // Unlike the crash sounds, a second jump cuts off the sound of the first and starts it over.
    if (running()) restart(carFly, PlayerSettings::soundVolume());
}

void SoundManager::playCrash() {
    if (running()) playIfIdle(crash, PlayerSettings::soundVolume());
}

void SoundManager::playObstacleCrash() {
    if (running()) playIfIdle(obstacleCrash, PlayerSettings::soundVolume());
}

void SoundManager::playLanded() {
    if (running()) playIfIdle(landed, PlayerSettings::soundVolume());
}

void SoundManager::playPolice() { playIfIdle(police, PlayerSettings::soundVolume()); }

void SoundManager::playPreGameOver() {
    // Comes before the null check, so the loops fall silent even when there is no preGameOver
    // source.
    stopAllLoopSound();
    if (!preGameOver) return;
    preGameOver->setVolume(PlayerSettings::soundVolume());
    if (!preGameOver->isPlaying()) preGameOver->play();
}

void SoundManager::playWin() {
    // Checked before the loops are stopped, so a repeated call while the win sound plays leaves
    // the stored flags untouched. playLose follows the same order.
    if (!win || win->isPlaying()) return;
    stopAllLoopSound();
    win->setVolume(PlayerSettings::soundVolume());
    win->play();
}

void SoundManager::playLose() {
    if (!lose || lose->isPlaying()) return;
    stopAllLoopSound();
    lose->setVolume(PlayerSettings::soundVolume());
    lose->play();
}

void SoundManager::stopAllLoopSound() {
    // The flags must be read before the stops below, which would turn them all false. For the same
    // reason a second call in a row notes the loops as silent, and replayAll then has nothing to
    // start.
    isMusicPlaying = playing(music);
    isEnginePlaying = playing(engine);
    isEngineNitroPlaying = playing(engineNitro);
    isPolicePlaying = playing(police);
    isPreGameOverPlaying = playing(preGameOver);
    for (engine::AudioSource* loop : {music, engine, engineNitro, police, preGameOver}) stop(loop);
}

void SoundManager::replayAll() {
    const float sound = PlayerSettings::soundVolume();
    // Volumes are read again here, so a setting changed while the loops were stopped takes effect
    // when they resume.
    if (music) music->setVolume(PlayerSettings::musicVolume());
    for (engine::AudioSource* loop : {engine, engineNitro, police})
        if (loop) loop->setVolume(sound);
    const std::pair<engine::AudioSource*, bool> loops[] = {{music, isMusicPlaying},
                                                           {engine, isEnginePlaying},
                                                           {engineNitro, isEngineNitroPlaying},
                                                           {police, isPolicePlaying},
                                                           {preGameOver, isPreGameOverPlaying}};
    // The flags are left as they are, so calling this twice starts the same loops from the
    // beginning again.
    for (const auto& [loop, was] : loops)
        if (loop && was) {
            loop->stop();
            loop->play();
        }
}

} // namespace vantorel
