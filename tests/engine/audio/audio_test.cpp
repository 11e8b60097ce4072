/*
 * Tests sound sources, clips, the built-in sound bank and the opening of a real device. Most
 * playback runs on a null device, which makes no sound but works out from a clock whether a voice
 * is still playing. The fixture's clock is a plain variable, so tests jump in time by assigning
 * it; a device made without a clock follows the engine's frames instead. Clips and the device are
 * process-wide, so tests that need a known state clear or install them first.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "engine/audio/audio.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/audio/null_audio_device.hpp"
#include "engine/audio/sound_bank.hpp"
#include "engine/audio/synth.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/time.hpp"

using namespace engine;

namespace {

// Relies on create's default format being one channel at 22050 frames a second, so 0.5 gives 11025
// samples and half a second of play.
std::shared_ptr<AudioClip> silence(float seconds) {
    return AudioClip::create("Silence", std::vector<std::int16_t>(static_cast<std::size_t>(seconds * 22050), 0));
}

// Gives each test a reset engine, a null device on the test's own clock and one speaker.
class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::resetForTests();
        // The device reads now through this, so it must not stay installed after the fixture is
        // gone.
        auto device = std::make_shared<NullAudioDevice>([this] { return now; });
        null = device.get();
        Audio::install(device);
        source = GameObject::create("Speaker")->addComponent<AudioSource>();
    }
    void TearDown() override {
        // The engine is reset first, so the sources go while the device they play on is still
        // installed.
        Engine::resetForTests();
        Audio::install(nullptr);
    }
    double now = 0.0;
    // Borrowed: the installed device is owned by the shared pointer handed to Audio.
    NullAudioDevice* null = nullptr;
    AudioSource* source = nullptr;
};

} // namespace

TEST_F(AudioTest, NullVoicesPlayForTheClipLengthScaledByPitch) {
    struct Case {
        float pitch;
        // The times lie 10 ms either side of the clip length divided by the pitch: one second at
        // pitch 2 ends at 0.5.
        double stillPlayingAt, stoppedAt;
    } cases[] = {{1.0f, 0.99, 1.01}, {2.0f, 0.49, 0.51}, {0.5f, 1.99, 2.01}};
    source->setClip(silence(1.0f));
    for (const Case& c : cases) {
        now = 10.0;
        source->setPitch(c.pitch);
        source->play();
        now = 10.0 + c.stillPlayingAt;
        EXPECT_TRUE(source->isPlaying()) << c.pitch;
        now = 10.0 + c.stoppedAt;
        EXPECT_FALSE(source->isPlaying()) << c.pitch;
    }
    // A pitch change half way keeps what was already played: 0.5 s at 1, then 0.5 s at 2.
    source->setPitch(1.0f);
    now = 20.0;
    source->play();
    now = 20.5;
    source->setPitch(2.0f);
    // Half a second of the clip is left, which takes 0.25 s at pitch 2, so the voice ends at
    // 20.75.
    now = 20.74;
    EXPECT_TRUE(source->isPlaying());
    now = 20.76;
    EXPECT_FALSE(source->isPlaying());
    // A loop never runs out; stop ends it; play restarts from the beginning.
    source->setLoop(true);
    source->play();
    now = 1000.0;
    EXPECT_TRUE(source->isPlaying());
    source->stop();
    EXPECT_FALSE(source->isPlaying());
    // Three plays in the cases, one for the pitch change and one for the loop.
    EXPECT_EQ(null->playCount("Silence"), 5u);
}

TEST_F(AudioTest, AClipMadeOnUsePlaysSilentlyForItsLengthWithoutBeingMade) {
    int makes = 0;
    // The length is declared up front: 11025 frames at 22050 a second are 0.5 s. That is enough
    // for the null device to time the voice without calling the recipe.
    auto clip = AudioClip::madeOnUse("Lazy", 11025, 1, 22050, [&makes] {
        ++makes;
        return std::vector<std::int16_t>(11025, 7);
    });
    source->setClip(clip);
    source->play();
    now = 0.49;
    EXPECT_TRUE(source->isPlaying());
    now = 0.51;
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FALSE(clip->made());
    EXPECT_EQ(makes, 0);
    // Reading the samples runs the recipe, and the second read reuses the result, so makes stays
    // at 1.
    EXPECT_EQ(clip->samples().size(), 11025u);
    EXPECT_EQ(clip->samples().back(), 7);
    EXPECT_EQ(makes, 1);
    // A recipe that breaks its promised length is logged and held to it.
    LogCapture log;
    // 100 frames of two channels promise 200 samples, but the recipe returns 150. The result must
    // still have 200, so that readers can trust frames().
    auto shortClip = AudioClip::madeOnUse("Short", 100, 2, 22050, [] { return std::vector<std::int16_t>(150, 1); });
    EXPECT_EQ(shortClip->samples().size(), 200u);
    EXPECT_EQ(shortClip->frames(), 100u);
    EXPECT_TRUE(log.contains("Short"));
}

TEST_F(AudioTest, PlaybackIgnoresTheTimeScaleOnTheDefaultClock) {
    auto device = std::make_shared<NullAudioDevice>();
    Audio::install(device);
    source->setClip(silence(0.5f));
    source->play();
    // At scale 0 game time stands still, but the default clock takes the full frame times: 0.25 s
    // is inside the 0.5 s clip and 0.55 s is past it.
    Time::setTimeScale(0.0f);
    Engine::runFrame(0.25f);
    EXPECT_TRUE(source->isPlaying());
    Engine::runFrame(0.3f);
    EXPECT_FALSE(source->isPlaying()); // paused game, sound still ran out
    Time::setTimeScale(1.0f);
}

TEST_F(AudioTest, SourcesFollowTheirObjectAndTheInstalledDevice) {
    source->setClip(silence(5.0f));
    source->setVolume(3.0f);
    // Volume is capped at 1 when set, and the device receives the capped value.
    EXPECT_EQ(source->volume(), 1.0f);
    source->play();
    EXPECT_TRUE(source->isPlaying());
    ASSERT_EQ(null->plays().size(), 1u);
    EXPECT_EQ(null->plays()[0].volume, 1.0f);
    // Disabling stops it; a disabled source does not start.
    source->setEnabled(false);
    EXPECT_FALSE(source->isPlaying());
    source->play();
    EXPECT_FALSE(source->isPlaying());
    source->setEnabled(true);
    // A new device: the old voice is left behind, the settings carry over.
    source->play();
    auto other = std::make_shared<NullAudioDevice>([this] { return now; });
    Audio::install(other);
    // Changing the device does not restart playback; the source needs a new play call to get a
    // voice there.
    EXPECT_FALSE(source->isPlaying());
    source->play();
    EXPECT_TRUE(source->isPlaying());
    ASSERT_EQ(other->plays().size(), 1u);
    EXPECT_EQ(other->plays()[0].clip, "Silence");
    // Destroying the object stops and frees its voice.
    GameObject::destroy(&source->gameObject());
    // Runs a frame after the destroy call, with the source still playing on the new device.
    Engine::runFrame(0.03f);
}

TEST(SoundBank, StockSoundsAreSynthesisedOnlyWhenADeviceReadsThem) {
    // Silent playback needs only the lengths; the bank registers each sound unmade.
    Audio::clearClipsForTests();
    SoundBank::registerAll();
    const auto siren = Audio::load("Sound/Siren");
    ASSERT_TRUE(siren);
    if (siren->made()) GTEST_SKIP() << "an earlier test in this process read the bank's samples";
    Engine::resetForTests();
    auto* s = GameObject::create("Siren")->addComponent<AudioSource>();
    s->setClip(siren);
    s->play();
    EXPECT_TRUE(s->isPlaying());
    EXPECT_FALSE(siren->made());
    // Asking for the samples is what makes them. The size equals the frame count because the sound
    // has one channel.
    EXPECT_EQ(siren->samples().size(), siren->frames());
    EXPECT_TRUE(siren->made());
    Engine::resetForTests();
}

TEST(SoundBank, EveryStockSoundHasItsLengthAndLoopsWrapWithoutAClick) {
    Audio::clearClipsForTests();
    SoundBank::registerAll();
    ASSERT_EQ(SoundBank::catalogue().size(), 15u + SoundBank::kMusicTracks);
    for (int i = 0; i < SoundBank::kMusicTracks; ++i) EXPECT_TRUE(Audio::hasClip("Sound/BackGroundMusic/Sound_" + std::to_string(i)));
    for (const SoundSpec& sound : SoundBank::catalogue()) {
        SCOPED_TRACE(sound.path);
        auto clip = Audio::load(sound.path);
        ASSERT_TRUE(clip);
        // The length in seconds is rounded to the nearest frame, hence the tolerance of one frame
        // on length() below.
        EXPECT_EQ(clip->frames(), static_cast<std::size_t>(std::lround(sound.seconds * Synth::kRate)));
        EXPECT_NEAR(clip->length(), sound.seconds, 1.0 / Synth::kRate);
        const auto& s = clip->samples();
        int peak = 0, maxStep = 0;
        for (std::size_t i = 0; i < s.size(); ++i) {
            peak = std::max(peak, std::abs(static_cast<int>(s[i])));
            // The largest jump between neighbouring samples is the yardstick for the loop check.
            if (i) maxStep = std::max(maxStep, std::abs(s[i] - s[i - 1]));
        }
        EXPECT_GT(peak, 16000); // audible, not silence
        // A loop goes from the last sample straight to the first, so this difference is the step
        // heard at the seam.
        const int wrap = std::abs(s.front() - s.back());
        if (sound.loops) {
            EXPECT_LE(wrap, maxStep); // the wrap is no bigger a step than the sound itself takes
        } else {
            EXPECT_LT(std::abs(static_cast<int>(s.back())), 200); // one-shots end in silence
        }
    }
    // Music tracks differ from one another.
    EXPECT_NE(Audio::load(SoundBank::musicPath(0))->samples(), Audio::load(SoundBank::musicPath(1))->samples());
}

TEST(SoundBank, UnknownPathsAreLoggedAndGiveNoClip) {
    LogCapture log;
    // Loading an unknown path returns null and names the path in the log, so callers have to
    // expect an empty clip.
    EXPECT_EQ(Audio::load("Sound/BackGroundMusic/Sound_8"), nullptr);
    EXPECT_TRUE(log.contains("Sound_8"));
    // With no clip a source stays silent.
    Engine::resetForTests();
    auto* s = GameObject::create("Mute")->addComponent<AudioSource>();
    s->play();
    EXPECT_FALSE(s->isPlaying());
    Engine::resetForTests();
}

TEST(OpenAl, OpeningTheDefaultDeviceFallsBackToSilenceWhenThereIsNone) {
    Engine::resetForTests();
    const bool opened = Audio::openDefaultDevice();
    // The null device is present exactly when opening failed, so the test holds on machines with
    // and without sound hardware.
    EXPECT_EQ(Audio::nullDevice() == nullptr, opened);
    auto* s = GameObject::create("Speaker")->addComponent<AudioSource>();
    s->setClip(AudioClip::create("Beep", std::vector<std::int16_t>(22050, 1000)));
    s->play();
    // Playing is checked just on the silent fallback; that stop ends the voice is checked on
    // either device.
    if (!opened) {
        EXPECT_TRUE(s->isPlaying());
    }
    s->stop();
    EXPECT_FALSE(s->isPlaying());
    // The engine goes first again, so the source is gone before its device is removed.
    Engine::resetForTests();
    Audio::install(nullptr);
}
