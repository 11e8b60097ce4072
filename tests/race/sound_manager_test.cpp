/*
 * Drives a SoundManager against the null audio device and checks which clips it starts, how often
 * and at what volume. build() gives the manager one AudioSource per field and runs a frame so that
 * its start can draw the music. The tests then call the play methods and read the device's play
 * log, which keeps growing until clearPlays(). Two shared states steer the results: the static
 * Game::gameState, which silences some effects outside RUNNING, and the volume settings, which run
 * from 0 to 100 while the device sees 0 to 1.
 */
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "engine/audio/audio.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/audio/null_audio_device.hpp"
#include "engine/audio/sound_bank.hpp"
#include "engine/core/random.hpp"
#include "race/sound_manager.hpp"
#include "tests/race/effects/effects_fixture.hpp"

namespace vantorel {
namespace {

using engine::AudioSource;
using engine::GameObject;
using State = Game::GAME_STATE;

// The constructor already builds a manager, so each test starts with sm wired and its music drawn.
// A test that calls reset() has to call build() again before it uses sm.
class SoundManagerTest : public fixtures::EffectsTest {
protected:
    SoundManagerTest() { build(); }

    void build() {
        engine::SoundBank::registerAll();
        GameObject* go = GameObject::create("SoundManager");
        sm = go->addComponent<SoundManager>();
        // Each source sits on its own object. The loop flag matters to the tests: the five looping
        // sources are the ones that a pause stops and restarts.
        auto src = [&](const char* clip, bool loop) {
            auto* s = GameObject::create(clip)->addComponent<AudioSource>();
            // An empty name leaves the source without a clip. The music source gets its clip
            // later, from the draw at the manager's start.
            if (clip[0]) s->setClip(engine::Audio::load(clip));
            s->setLoop(loop);
            return s;
        };
        sm->music = src("", true);
        sm->brake = src("Sound/Brake", false);
        sm->click = src("Sound/Click", false);
        sm->item = src("Sound/Item", false);
        sm->countDown = src("Sound/CountDown", false);
        sm->crash = src("Sound/Crash", false);
        // This source shares its clip with landed below. plays() counts by clip name and cannot
        // tell the two apart, so a test of either one has to look at the whole log after clearing
        // it.
        sm->obstacleCrash = src("Sound/Thud", false);
        sm->startEngine = src("Sound/StartEngine", false);
        // The finish sound loops, so it runs until something stops it; playWin() is expected to do
        // that.
        sm->preGameOver = src("Sound/Finish", true);
        sm->carFly = src("Sound/Whoosh", false);
        sm->landed = src("Sound/Thud", false);
        sm->lose = src("Sound/Lose", false);
        sm->win = src("Sound/Win", false);
        sm->engine = src("Sound/Engine", true);
        sm->engineNitro = src("Sound/EngineNitro", true);
        sm->police = src("Sound/Siren", true);
        frames(1); // the scene start draws the music
    }

    static engine::NullAudioDevice& device() { return *engine::Audio::nullDevice(); }
    // Needs a source that has a clip, since the clip is dereferenced for its name.
    static std::size_t plays(const AudioSource* s) { return device().playCount(s->clip()->name()); }
    // The looping sources, as opposed to the one-shots. Keep this list in step with the loop flags
    // in build().
    std::vector<AudioSource*> loops() const { return {sm->music, sm->engine, sm->engineNitro, sm->police, sm->preGameOver}; }

    SoundManager* sm = nullptr;
};

TEST_F(SoundManagerTest, MusicIsOneOfTheEightTracksDrawnAtTheStartAndPlaysAtTheMusicVolume) {
    std::set<std::string> drawn;
    for (int seed = 0; seed < 40; ++seed) {
        reset();
        // The seed has to be set before build(), because the track is drawn in the frame that
        // build() runs.
        engine::Random::seed(static_cast<std::uint64_t>(seed));
        build();
        ASSERT_TRUE(sm->music->clip());
        drawn.insert(sm->music->clip()->name());
        EXPECT_FALSE(sm->music->isPlaying()); // only once the race runs
    }
    for (const std::string& name : drawn) {
        bool known = false;
        // Compares the names of loaded clips rather than paths, since the name is what was
        // collected from the source.
        for (int t = 0; t < engine::SoundBank::kMusicTracks; ++t) known |= engine::Audio::load(engine::SoundBank::musicPath(t))->name() == name;
        EXPECT_TRUE(known) << name;
    }
    // Forty seeds need not hit all the tracks, so the limit leaves room for two that are missed
    // while still catching a draw that is stuck on a few.
    EXPECT_GE(drawn.size(), 6u);

    settings().musicVolume = 40.0f;
    settings().soundVolume = 0.0f;
    sm->playMusic();
    // A second call while the music plays must not start it again, hence one play in the log.
    sm->playMusic();
    EXPECT_EQ(plays(sm->music), 1u);
    // A setting of 40 reaches the device as 0.4. The sound volume is 0 here, so a mix-up of the
    // two settings would show.
    EXPECT_FLOAT_EQ(device().plays().back().volume, 0.4f);
}

TEST_F(SoundManagerTest, CountDownStartsTheEngineSoundAndTheBeepsOnce) {
    sm->playCountDown();
    EXPECT_EQ(plays(sm->startEngine), 1u);
    EXPECT_EQ(plays(sm->countDown), 1u);
    EXPECT_TRUE(sm->countDown->isPlaying());
}

TEST_F(SoundManagerTest, EngineAndNitroEngineLoopsExcludeEachOther) {
    sm->playEngine();
    sm->playEngineNitro();
    EXPECT_FALSE(sm->engine->isPlaying());
    EXPECT_TRUE(sm->engineNitro->isPlaying());
    sm->playEngine();
    EXPECT_TRUE(sm->engine->isPlaying());
    EXPECT_FALSE(sm->engineNitro->isPlaying());
    // Already playing: nothing changes, not even the nitro loop that something else started.
    sm->engineNitro->play();
    // The engine loop is still running from its second start, so this third call returns early and
    // the count below stays at 2.
    sm->playEngine();
    EXPECT_TRUE(sm->engineNitro->isPlaying());
    EXPECT_EQ(plays(sm->engine), 2u);
}

TEST_F(SoundManagerTest, CrashSoundsDoNotOverlapAndPlayOnlyWhileTheRaceRuns) {
    // A captureless lambda and a pointer to member pair each play method with its source, so one
    // loop can test them all.
    struct Case {
        void (*play)(SoundManager&);
        AudioSource* SoundManager::*source;
        std::size_t twiceRunning; // plays from two calls in a row while RUNNING
    };
    // A count of 1 marks a sound that refuses to overlap itself. The others start again on each
    // call, which gives 2.
    const Case cases[] = {{[](SoundManager& m) { m.playCrash(); }, &SoundManager::crash, 1},
                          {[](SoundManager& m) { m.playObstacleCrash(); }, &SoundManager::obstacleCrash, 1},
                          {[](SoundManager& m) { m.playLanded(); }, &SoundManager::landed, 1},
                          {[](SoundManager& m) { m.playCarFly(); }, &SoundManager::carFly, 2},
                          {[](SoundManager& m) { m.playClick(); }, &SoundManager::click, 2},
                          {[](SoundManager& m) { m.playItem(); }, &SoundManager::item, 2},
                          {[](SoundManager& m) { m.playBrake(); }, &SoundManager::brake, 2}};
    for (const Case& c : cases) {
        AudioSource* s = sm->*c.source;
        Game::gameState = State::PRE_GAME_OVER;
        device().clearPlays();
        c.play(*sm);
        // playCarFly() is the mixed case: it may overlap itself, yet it still stays silent outside
        // RUNNING. That is why it is named here beside the sounds with a count of 1.
        const bool guarded = c.twiceRunning == 1 || c.source == &SoundManager::carFly;
        EXPECT_EQ(device().plays().size(), guarded ? 0u : 1u) << s->clip()->name();
        // A source still playing from the call above would make an overlap guard swallow the first
        // call below, so it is stopped first.
        s->stop();
        Game::gameState = State::RUNNING;
        device().clearPlays();
        c.play(*sm);
        c.play(*sm);
        EXPECT_EQ(device().plays().size(), c.twiceRunning) << s->clip()->name();
        s->stop();
    }
    // Once the crash has finished it can play again.
    sm->playCrash();
    // Long enough for the crash clip to run out. Without the wait the second call would be ignored
    // and the count would stay at 1.
    frames(40);
    sm->playCrash();
    EXPECT_EQ(plays(sm->crash), 2u);
}

TEST_F(SoundManagerTest, PauseRemembersThePlayingLoopsAndResumeRestartsExactlyThose) {
    Game::gameState = State::RUNNING;
    sm->playMusic();
    sm->playEngineNitro();
    sm->playPolice();
    // Has to come while the loops still play, because it notes which ones are running before it
    // stops them.
    sm->stopAllLoopSound();
    for (AudioSource* loop : loops()) EXPECT_FALSE(loop->isPlaying());

    settings().soundVolume = 30.0f; // changed on the pause screen
    settings().musicVolume = 80.0f;
    // Clears the three starts made before the pause, so that the indices below refer to the
    // restarts alone.
    device().clearPlays();
    sm->replayAll();
    EXPECT_TRUE(sm->music->isPlaying());
    EXPECT_TRUE(sm->engineNitro->isPlaying());
    EXPECT_TRUE(sm->police->isPlaying());
    EXPECT_FALSE(sm->engine->isPlaying());
    EXPECT_FALSE(sm->preGameOver->isPlaying());
    // The restarts come in a fixed order: music, nitro engine, police. Volumes are read again at
    // the restart, so the changes made during the pause count.
    ASSERT_EQ(device().plays().size(), 3u);
    EXPECT_FLOAT_EQ(device().plays()[0].volume, 0.8f);
    EXPECT_EQ(device().plays()[1].clip, sm->engineNitro->clip()->name());
    EXPECT_FLOAT_EQ(device().plays()[1].volume, 0.3f);
    EXPECT_EQ(device().plays()[2].clip, sm->police->clip()->name());
    // The one-shots are left alone by a pause.
    sm->playItem();
    sm->stopAllLoopSound();
    EXPECT_TRUE(sm->item->isPlaying());
}

TEST_F(SoundManagerTest, FinishSilencesTheLoopsThenTheResultSoundPlaysOnce) {
    Game::gameState = State::RUNNING;
    sm->playMusic();
    sm->playEngine();
    sm->playPolice();
    Game::gameState = State::PRE_GAME_OVER;
    // Starts the finish loop and silences the others itself; the test stops nothing by hand.
    sm->playPreGameOver();
    EXPECT_TRUE(sm->preGameOver->isPlaying());
    for (AudioSource* loop : {sm->music, sm->engine, sm->police}) EXPECT_FALSE(loop->isPlaying());
    sm->playCrash();
    sm->playLanded();
    EXPECT_EQ(plays(sm->crash), 0u);

    Game::gameState = State::WIN;
    sm->playWin();
    sm->playWin();
    // The second playWin() adds no play, and the first has also ended the finish loop, which is
    // why all five loops are checked next.
    EXPECT_EQ(plays(sm->win), 1u);
    for (AudioSource* loop : loops()) EXPECT_FALSE(loop->isPlaying());
    // playLose() sounds although the state is WIN, so choosing the right result sound is up to the
    // caller.
    sm->playLose();
    EXPECT_TRUE(sm->lose->isPlaying());
}

TEST_F(SoundManagerTest, SoundVolumeSilencesTheEffectsButNotTheMusic) {
    settings().soundVolume = 0.0f;
    settings().musicVolume = 70.0f;
    Game::gameState = State::RUNNING;
    sm->playCountDown();
    sm->playMusic();
    sm->playEngine();
    sm->playCrash();
    sm->playPolice();
    for (const auto& play : device().plays()) {
        if (play.clip == sm->music->clip()->name()) EXPECT_FLOAT_EQ(play.volume, 0.7f);
        else EXPECT_FLOAT_EQ(play.volume, 0.0f) << play.clip;
    }
    // Muted sounds are still started, just at volume 0. The six are the engine start, the beeps,
    // the music, the engine loop, the crash and the police.
    EXPECT_EQ(device().plays().size(), 6u);
}

TEST_F(SoundManagerTest, MissingSourcesAreSkipped) {
    GameObject* go = GameObject::create("Bare");
    auto* bare = go->addComponent<SoundManager>();
    // Runs the start of a manager without a music source, so the draw has to cope with that too.
    frames(1);
    Game::gameState = State::RUNNING;
    bare->playCountDown();
    bare->playMusic();
    bare->playEngine();
    bare->playEngineNitro();
    bare->playCrash();
    bare->playPreGameOver();
    bare->playWin();
    bare->stopAllLoopSound();
    bare->replayAll();
    EXPECT_TRUE(device().plays().empty());
}

} // namespace
} // namespace vantorel
