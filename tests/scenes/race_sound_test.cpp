/*
 * Plays races frame by frame on a sound device that records each play's clip and volume, then
 * checks that record. The fixture prepares fresh profile, game and preference state, the test sets
 * its volumes if it needs any, and load() brings up the scene. Frames are then run until
 * Game::gameState reaches the wanted state. The record keeps the order of the plays, so the tests
 * can check sequence as well as number and loudness.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "data/game_data.hpp"
#include "data/profile_manager.hpp"
#include "data/settings.hpp"
#include "engine/audio/audio.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/audio/null_audio_device.hpp"
#include "engine/audio/sound_bank.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/scene_manager.hpp"
#include "engine/prefs/memory_preference_store.hpp"
#include "engine/prefs/preference_store.hpp"
#include "race/game.hpp"
#include "race/sound_manager.hpp"
#include "scenes/car_templates.hpp"
#include "scenes/track_scenes.hpp"
#include "track_fixture.hpp"

using namespace vantorel;
using State = Game::GAME_STATE;

namespace {

// A short quick race of three cars on auto-steer, heard on the null sound device.
class RaceSoundTest : public TrackTest {
protected:
    // Tests may touch settings() only after this has run, since it dereferences the profile's
    // settings. Prefabs and scenes are registered here because load() asks for its scene by path.
    void SetUp() override {
        TrackTest::SetUp();
        engine::Preferences::install(&store);
        ProfileManager::resetForTests();
        GameData::resetForTests();
        Game::resetForTests();
        ProfileManager::init();
        engine::Audio::install(nullptr);
        CarTemplates::registerPrefabs();
        registerTrackScenes();
        setUpAutoSteerRace(GameData::EGYPT, GameData::CLASSIC, 1, 3, 11);
    }
    // The base class tears down first, while the profile and the preference store are still in
    // place. The store is a member of the fixture, so it is uninstalled last, before it is
    // destroyed and the global pointer to it would dangle.
    void TearDown() override {
        TrackTest::TearDown();
        ProfileManager::resetForTests();
        GameData::resetForTests();
        Game::resetForTests();
        engine::Preferences::install(nullptr);
    }

    static Settings& settings() { return *ProfileManager::setttings; }
    // Dereferences the null device without a check, so it relies on the install(nullptr) in SetUp.
    static engine::NullAudioDevice& device() { return *engine::Audio::nullDevice(); }

    // Gives null both when the scene does not load and when it holds no Game, so callers assert on
    // the result before using it.
    Game* load() {
        if (!engine::SceneManager::loadSceneNow(GameData::getMapPath(GameData::EGYPT))) return nullptr;
        return engine::GameObject::findObjectOfType<Game>();
    }
    // Runs until the state holds, at most `limit` frames; false if it never did.
    static bool runUntil(State state, int limit) {
        // The state is tested before each frame: if it already holds, no frame runs. The return
        // tests it once more, so a change on the very last frame still counts. A limit of 300 is
        // ten seconds of race time.
        for (int i = 0; i < limit && Game::gameState != state; ++i) engine::Engine::runFrame(1.0f / 30.0f);
        return Game::gameState == state;
    }
    static bool ended() { return Game::gameState == State::WIN || Game::gameState == State::LOSE; }

    // Copies the names out, so the list stays valid after clearPlays() or further frames.
    static std::vector<std::string> clipsPlayed(std::size_t from = 0) {
        std::vector<std::string> out;
        for (std::size_t i = from; i < device().plays().size(); ++i) out.push_back(device().plays()[i].clip);
        return out;
    }
    // A prefix test: rfind with position 0 can match only at the start of the string.
    static bool isMusic(const std::string& clip) { return clip.rfind("Sound/BackGroundMusic/", 0) == 0; }

    engine::MemoryPreferenceStore store;
};

TEST_F(RaceSoundTest, ARaceSoundsItsStartItsMusicItsFinishAndItsResult) {
    settings().soundVolume = 80.0f;
    settings().musicVolume = 40.0f;
    Game* game = load();
    ASSERT_NE(game, nullptr);
    ASSERT_NE(game->soundManager, nullptr);
    ASSERT_TRUE(runUntil(State::RUNNING, 300));
    for (int i = 0; i < 300 && !ended(); ++i) engine::Engine::runFrame(1.0f / 30.0f);
    // Allows 14400 frames, eight minutes at 30 a second, for the race to reach its finish; the
    // loop after it allows one more minute for the result.
    ASSERT_TRUE(runUntil(State::PRE_GAME_OVER, 30 * 60 * 8));
    for (int i = 0; i < 30 * 60 && !ended(); ++i) engine::Engine::runFrame(1.0f / 30.0f);
    ASSERT_TRUE(ended());
    // Two more seconds, so that a sound wrongly started after the result gets into the record too.
    for (int i = 0; i < 60; ++i) engine::Engine::runFrame(1.0f / 30.0f);

    const std::vector<std::string> clips = clipsPlayed();
    auto count = [&](const std::string& c) { return std::count(clips.begin(), clips.end(), c); };
    EXPECT_EQ(count("Sound/CountDown"), 1);
    EXPECT_EQ(count("Sound/StartEngine"), 1);
    EXPECT_EQ(std::count_if(clips.begin(), clips.end(), isMusic), 1);
    EXPECT_EQ(count("Sound/Finish"), 1);
    // The race may go either way, so the test reads the outcome and wants that jingle once and the
    // other not at all.
    const bool won = Game::gameState == State::WIN;
    EXPECT_EQ(count("Sound/Win"), won ? 1 : 0);
    EXPECT_EQ(count("Sound/Lose"), won ? 0 : 1);

    const auto finish = std::find(clips.begin(), clips.end(), "Sound/Finish");
    const auto result = std::find(clips.begin(), clips.end(), won ? "Sound/Win" : "Sound/Lose");
    EXPECT_LT(finish, result);
    // After the finish: no loop comes back and no crash, landing or jump sound plays.
    for (auto it = finish + 1; it != clips.end(); ++it) {
        for (const char* banned : {"Sound/Engine", "Sound/EngineNitro", "Sound/Siren", "Sound/Crash", "Sound/Thud", "Sound/Whoosh"})
            EXPECT_NE(*it, banned);
        EXPECT_FALSE(isMusic(*it));
    }
    // Covers the whole race: a setting of 40 must arrive at the device as 0.4 and one of 80 as
    // 0.8.
    for (const auto& play : device().plays())
        EXPECT_FLOAT_EQ(play.volume, isMusic(play.clip) ? 0.4f : 0.8f) << play.clip;
    SoundManager* sm = game->soundManager;
    for (auto* loop : {sm->music, sm->engine, sm->engineNitro, sm->police, sm->preGameOver}) EXPECT_FALSE(loop->isPlaying());
}

TEST_F(RaceSoundTest, SoundVolumeZeroSilencesTheEffectsAndNotTheMusic) {
    settings().soundVolume = 0.0f;
    settings().musicVolume = 100.0f;
    ASSERT_NE(load(), nullptr);
    ASSERT_TRUE(runUntil(State::RUNNING, 300));
    for (int i = 0; i < 150; ++i) engine::Engine::runFrame(1.0f / 30.0f);
    int music = 0;
    // A muted effect still has to reach the device, at volume 0, so silence here means the volume
    // and not a missing play.
    for (const auto& play : device().plays()) {
        if (isMusic(play.clip)) {
            ++music;
            EXPECT_FLOAT_EQ(play.volume, 1.0f);
        } else {
            EXPECT_FLOAT_EQ(play.volume, 0.0f) << play.clip;
        }
    }
    // Keeps the loop above from passing on an empty record: exactly one play is music, and the
    // next line then needs at least three effects besides it.
    EXPECT_EQ(music, 1);
    EXPECT_GE(device().plays().size(), 4u); // start engine, count-down, music, engine
}

TEST_F(RaceSoundTest, PauseWithNitroAndSirenOnAndResumeRestartsExactlyThose) {
    Game* game = load();
    ASSERT_NE(game, nullptr);
    ASSERT_TRUE(runUntil(State::RUNNING, 300));
    SoundManager* sm = game->soundManager;
    sm->music->stop(); // only the two loops under test
    sm->playEngineNitro();
    sm->playPolice();
    game->pauseGame();
    ASSERT_EQ(Game::gameState, State::PAUSE);
    for (auto* loop : {sm->music, sm->engine, sm->engineNitro, sm->police, sm->preGameOver}) EXPECT_FALSE(loop->isPlaying());
    for (int i = 0; i < 30; ++i) engine::Engine::runFrame(1.0f / 30.0f);
    // Cleared after the paused second and right before resuming, so the record holds just what
    // resumeGame() itself starts.
    device().clearPlays();
    game->resumeGame();
    const std::vector<std::string> clips = clipsPlayed();
    // Compares the whole list: nitro first, siren second and nothing else. No frame has run since
    // resumeGame(), so both must start within that call.
    EXPECT_EQ(clips, (std::vector<std::string>{"Sound/EngineNitro", "Sound/Siren"}));
    EXPECT_TRUE(sm->engineNitro->isPlaying());
    EXPECT_TRUE(sm->police->isPlaying());
    EXPECT_FALSE(sm->engine->isPlaying());
}

} // namespace
