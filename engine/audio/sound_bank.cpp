/*
 * Synthesises sound effects and music loops in code and registers them as clips. catalogue() gives
 * each sound its path and length; registerAll() finds the recipe for that path and wraps it in a
 * clip whose samples are made at the first read. Effects get their recipe from makers(), music
 * tracks from music(). A path in the catalogue therefore needs a recipe under the same spelling,
 * and the recipe has to fill the length given there, since the clip's frame count is announced
 * before anything is drawn.
 */
#include "engine/audio/sound_bank.hpp"

#include <cmath>
#include <functional>
#include <map>
#include <memory>

#include "engine/audio/audio.hpp"
#include "engine/audio/synth.hpp"
#include "engine/core/log.hpp"

namespace engine {

namespace {

constexpr float kTail = 0.05f;

struct MusicStyle {
    float bpm;
    int key;          // MIDI note of the tonic
    int progression;  // which chord loop
    Wave lead;
};

// The row is the track number, so reordering rows changes which music a path plays. Track 0 runs
// at 120 beats a minute on note 45, an A at 110 Hz.
const MusicStyle kStyles[SoundBank::kMusicTracks] = {
    {120, 45, 0, Wave::Square}, {128, 40, 1, Wave::Saw},      {132, 43, 2, Wave::Triangle}, {140, 38, 3, Wave::Square},
    {124, 47, 1, Wave::Triangle}, {136, 42, 0, Wave::Saw},    {144, 44, 2, Wave::Square},   {150, 41, 3, Wave::Triangle},
};

// Chord roots in semitones above the tonic, one per bar, and whether each is minor.
const int kProgressions[4][4] = {{0, 7, 9, 5}, {9, 5, 0, 7}, {0, 5, 7, 5}, {0, 10, 8, 7}};
// Indexed like kProgressions, so the two tables must change together. Row 0 has its only minor
// chord in bar 2, on root 9; row 1 is the same loop started at that chord.
const bool kMinor[4][4] = {{false, false, true, false}, {true, false, false, false}, {false, false, false, false},
                           {true, false, false, false}};

// Four bars of four beats: track 0 at 120 beats a minute lasts 8 s. The catalogue and music() both
// take the length from here, so the promised and drawn lengths agree.
float musicSeconds(int track) { return 16.0f * 60.0f / kStyles[track].bpm; }

// Layers pad, bass, drums and arpeggio bar by bar. In track 0 a beat is 0.5 s, so bar 2 starts at
// 4 s; its root is 45 + 9 = 54 and its third is minor, so the pad holds notes 66, 69 and 73.
std::shared_ptr<AudioClip> music(int track) {
    const MusicStyle& st = kStyles[track];
    const float beat = 60.0f / st.bpm;
    Synth s(musicSeconds(track), 1000u + static_cast<std::uint32_t>(track));
    for (int bar = 0; bar < 4; ++bar) {
        const int root = st.key + kProgressions[st.progression][bar];
        const int third = kMinor[st.progression][bar] ? 3 : 4;
        const float t0 = bar * 4 * beat;
        // Pad: the chord held over the bar.
        for (int n : {12, 12 + third, 19}) s.tone(t0, 4 * beat, Synth::midiToHz(root + n), Synth::midiToHz(root + n), 0.06f, Wave::Triangle, 0.05f, 0.2f);
        for (int b = 0; b < 4; ++b) {
            const float tb = t0 + b * beat;
            // Bass on every beat, an octave jump on the off-beats.
            s.tone(tb, beat * 0.45f, Synth::midiToHz(root), Synth::midiToHz(root), 0.22f, Wave::Saw, 0.005f, 0.08f);
            s.tone(tb + beat * 0.5f, beat * 0.4f, Synth::midiToHz(root + 12), Synth::midiToHz(root + 12), 0.12f, Wave::Saw, 0.005f, 0.06f);
            // Kick on 1 and 3, snare on 2 and 4, hats on the eighths.
            if (b % 2 == 0) s.tone(tb, 0.16f, 140.0f, 42.0f, 0.6f, Wave::Sine, 0.001f, 0.08f);
            else s.noise(tb, 0.14f, 0.35f, 5000.0f, 600.0f, 0.001f, 0.12f);
            for (int h = 0; h < 2; ++h) s.noise(tb + h * beat * 0.5f, 0.04f, 0.12f, 0.0f, 6000.0f, 0.001f, 0.035f);
            // Arpeggio: chord tones on the sixteenths.
            const int arp[4] = {24, 24 + third, 31, 36};
            for (int k = 0; k < 4; ++k) {
                // The pattern starts one chord tone later on each beat: beat 0 plays 24, the
                // third, 31, 36; beat 1 starts on the third and ends on 24.
                const int note = root + arp[(b + k) % 4];
                s.tone(tb + k * beat * 0.25f, beat * 0.22f, Synth::midiToHz(note), Synth::midiToHz(note), 0.05f, st.lead, 0.003f, 0.05f);
            }
        }
    }
    return s.toClip(SoundBank::musicPath(track), true, 0.7f);
}

using Maker = std::function<std::shared_ptr<AudioClip>(const SoundSpec&)>;

// The loops are drawn past their end by the crossfade tail so that they continue smoothly.
const std::map<std::string, Maker>& makers() {
    // Built once, at the first call. The recipes take their length from the spec but state for
    // themselves in toClip whether they loop.
    static const std::map<std::string, Maker> m = {
        {"Sound/Engine",
         [](const SoundSpec& sp) {
             Synth s(sp.seconds, 11);
             const float d = sp.seconds + kTail;
             s.tone(0, d, 55, 55, 0.5f, Wave::Saw, 0, 0);
             s.tone(0, d, 110, 110, 0.25f, Wave::Square, 0, 0);
             // 27.5 Hz runs 27.5 cycles in the 1 s loop, so its end does not meet its start by
             // itself and the crossfade has to cover the seam.
             s.tone(0, d, 27.5f, 27.5f, 0.35f, Wave::Sine, 0, 0);
             s.noise(0, d, 0.15f, 400, 0, 0, 0);
             s.tremolo(25, 0.5f);
             return s.toClip(sp.path, true);
         }},
        {"Sound/EngineNitro",
         [](const SoundSpec& sp) {
             Synth s(sp.seconds, 12);
             const float d = sp.seconds + kTail;
             // One and a half times the pitches of Sound/Engine (82.5 for 55, 165 for 110), with
             // stronger noise and no layer below the base pitch.
             s.tone(0, d, 82.5f, 82.5f, 0.45f, Wave::Saw, 0, 0);
             s.tone(0, d, 165, 165, 0.2f, Wave::Square, 0, 0);
             s.noise(0, d, 0.5f, 1800, 200, 0, 0);
             s.tremolo(37.5f, 0.35f);
             return s.toClip(sp.path, true);
         }},
        {"Sound/Siren",
         [](const SoundSpec& sp) {
             // Two-tone wail, up and down once a second.
             Synth s(sp.seconds, 13);
             // A quarter of 2 s gives sweeps of 0.5 s. Four fill the loop; the fifth starts at 2 s
             // and repeats the first, so the tail beyond the end carries on like the beginning.
             const float half = sp.seconds / 4.0f;
             for (int i = 0; i < 5; ++i)
                 s.tone(i * half, half, i % 2 ? 1300.0f : 650.0f, i % 2 ? 650.0f : 1300.0f, 0.5f, Wave::Triangle, 0.0f, 0.0f);
             return s.toClip(sp.path, true);
         }},
        {"Sound/Brake",
         [](const SoundSpec& sp) {
             Synth s(sp.seconds, 14);
             s.tone(0, sp.seconds, 1900, 1700, 0.35f, Wave::Triangle, 0.03f, 0.25f, 9, 0.02f);
             s.noise(0, sp.seconds, 0.5f, 4000, 1500, 0.03f, 0.3f);
             return s.toClip(sp.path, false);
         }},
        {"Sound/Crash",
         [](const SoundSpec& sp) {
             Synth s(sp.seconds, 15);
             s.noise(0, sp.seconds, 1.0f, 3000, 80, 0.001f, sp.seconds * 0.9f);
             s.tone(0, 0.4f, 90, 45, 0.6f, Wave::Sine, 0.001f, 0.3f);
             // Pitches in no simple ratio ring like struck metal rather than form a chord; each
             // sinks by 3 per cent.
             for (float f : {523.0f, 811.0f, 1187.0f}) s.tone(0.02f, 0.5f, f, f * 0.97f, 0.12f, Wave::Sine, 0.001f, 0.45f);
             return s.toClip(sp.path, false);
         }},
        {"Sound/Thud",
         [](const SoundSpec& sp) {
             Synth s(sp.seconds, 16);
             s.tone(0, sp.seconds, 95, 40, 0.9f, Wave::Sine, 0.001f, sp.seconds * 0.8f);
             s.noise(0, 0.06f, 0.5f, 1500, 0, 0.001f, 0.05f);
             return s.toClip(sp.path, false);
         }},
        {"Sound/Whoosh",
         [](const SoundSpec& sp) {
             Synth s(sp.seconds, 17);
             s.noise(0, sp.seconds, 1.0f, 1200, 150, sp.seconds * 0.4f, sp.seconds * 0.55f);
             s.tone(0, sp.seconds, 180, 420, 0.1f, Wave::Sine, sp.seconds * 0.4f, sp.seconds * 0.5f);
             return s.toClip(sp.path, false);
         }},
        {"Sound/Click",
         [](const SoundSpec& sp) {
             Synth s(sp.seconds, 18);
             s.tone(0, sp.seconds, 1800, 1200, 0.8f, Wave::Sine, 0.001f, sp.seconds * 0.8f);
             s.noise(0, 0.01f, 0.3f, 0, 2000, 0.0005f, 0.008f);
             return s.toClip(sp.path, false);
         }},
        {"Sound/Back",
         [](const SoundSpec& sp) {
             Synth s(sp.seconds, 19);
             s.tone(0, sp.seconds, 900, 500, 0.8f, Wave::Sine, 0.001f, sp.seconds * 0.8f);
             return s.toClip(sp.path, false);
         }},
        {"Sound/Item",
         [](const SoundSpec& sp) {
             Synth s(sp.seconds, 20);
             s.tone(0, 0.12f, Synth::midiToHz(84), Synth::midiToHz(84), 0.5f, Wave::Triangle, 0.002f, 0.06f);
             // Starts 0.02 s before the first note ends, so there is no gap, and fills the rest:
             // 0.25 s of a 0.35 s clip.
             s.tone(0.1f, sp.seconds - 0.1f, Synth::midiToHz(91), Synth::midiToHz(91), 0.5f, Wave::Triangle, 0.002f, 0.15f);
             return s.toClip(sp.path, false);
         }},
        {"Sound/CountDown",
         [](const SoundSpec& sp) {
             // Three beeps a second apart, then the high "go" at 3 s, when the race starts.
             Synth s(sp.seconds, 21);
             for (int i = 0; i < 3; ++i) s.tone(static_cast<float>(i), 0.25f, 440, 440, 0.6f, Wave::Square, 0.003f, 0.05f);
             // Takes what is left after 3 s, 0.5 s of 3.5, so the catalogue length must stay above
             // 3 s.
             s.tone(3.0f, sp.seconds - 3.0f, 880, 880, 0.6f, Wave::Square, 0.003f, 0.2f);
             return s.toClip(sp.path, false);
         }},
        {"Sound/StartEngine",
         [](const SoundSpec& sp) {
             Synth s(sp.seconds, 22);
             s.tone(0, sp.seconds, 35, 90, 0.5f, Wave::Saw, 0.05f, 0.3f);
             s.tone(0, sp.seconds, 70, 180, 0.25f, Wave::Square, 0.05f, 0.3f);
             s.noise(0, sp.seconds, 0.2f, 500, 0, 0.05f, 0.3f);
             return s.toClip(sp.path, false);
         }},
        {"Sound/Win",
         [](const SoundSpec& sp) {
             Synth s(sp.seconds, 23);
             const int notes[] = {72, 76, 79, 84};
             for (int i = 0; i < 4; ++i) {
                 const float f = Synth::midiToHz(static_cast<float>(notes[i]));
                 // 0.54 is the start of the last note, 3 x 0.18, so the two change together; in a
                 // 2 s clip that note holds for 1.46 s.
                 s.tone(i * 0.18f, i == 3 ? sp.seconds - 0.54f : 0.2f, f, f, 0.5f, Wave::Square, 0.005f, i == 3 ? 0.8f : 0.05f);
             }
             return s.toClip(sp.path, false);
         }},
        {"Sound/Lose",
         [](const SoundSpec& sp) {
             Synth s(sp.seconds, 24);
             const int notes[] = {67, 63, 60, 55};
             for (int i = 0; i < 4; ++i) {
                 const float f = Synth::midiToHz(static_cast<float>(notes[i]));
                 // The last note starts at 3 x 0.35 = 1.05 s, holds for 1.15 s of a 2.2 s clip and
                 // sinks to 0.94 of its pitch, about a semitone.
                 s.tone(i * 0.35f, i == 3 ? sp.seconds - 1.05f : 0.35f, f, i == 3 ? f * 0.94f : f, 0.5f, Wave::Triangle, 0.01f, i == 3 ? 0.6f : 0.08f);
             }
             return s.toClip(sp.path, false);
         }},
        {"Sound/Finish",
         [](const SoundSpec& sp) {
             // A bright two-bar fanfare loop while the camera tours the track.
             Synth s(sp.seconds, 25);
             // Eight notes, four to a bar, 0.5 s apart in a 4 s clip. Each sounds for 0.9 of that,
             // so the last ends at 3.95 s, inside the loop.
             const float beat = sp.seconds / 8.0f;
             const int notes[8] = {72, 76, 79, 76, 74, 77, 81, 77};
             for (int i = 0; i < 8; ++i) {
                 const float f = Synth::midiToHz(static_cast<float>(notes[i]));
                 s.tone(i * beat, beat * 0.9f, f, f, 0.35f, Wave::Square, 0.005f, 0.08f);
                 s.tone(i * beat, beat * 0.9f, f / 4, f / 4, 0.3f, Wave::Saw, 0.005f, 0.08f);
             }
             return s.toClip(sp.path, true);
         }},
    };
    return m;
}

} // namespace

// registerAll() reads the track number back from index 28, the length of this prefix, so the two
// must change together.
std::string SoundBank::musicPath(int track) { return "Sound/BackGroundMusic/Sound_" + std::to_string(track); }

// A length given here becomes the clip's promised frame count; samples that come out longer or
// shorter are cut or padded to it.
const std::vector<SoundSpec>& SoundBank::catalogue() {
    static const std::vector<SoundSpec> c = [] {
        std::vector<SoundSpec> v = {
            {"Sound/Engine", 1.0f, true},      {"Sound/EngineNitro", 1.0f, true}, {"Sound/Siren", 2.0f, true},
            {"Sound/Brake", 0.8f, false},      {"Sound/Crash", 0.9f, false},      {"Sound/Thud", 0.35f, false},
            {"Sound/Whoosh", 0.8f, false},     {"Sound/Click", 0.06f, false},     {"Sound/Back", 0.08f, false},
            {"Sound/Item", 0.35f, false},      {"Sound/CountDown", 3.5f, false},  {"Sound/StartEngine", 1.2f, false},
            {"Sound/Win", 2.0f, false},        {"Sound/Lose", 2.2f, false},       {"Sound/Finish", 4.0f, true},
        };
        for (int i = 0; i < kMusicTracks; ++i) v.push_back({musicPath(i), musicSeconds(i), true});
        return v;
    }();
    return c;
}

void SoundBank::registerAll() {
    // Kept across calls, so registering again after the clips were cleared gives back the same
    // clips with the same ids.
    static std::map<std::string, std::shared_ptr<AudioClip>> made;
    for (const SoundSpec& sound : catalogue()) {
        auto& clip = made[sound.path];
        if (!clip) {
            Maker make;
            if (sound.path.rfind("Sound/BackGroundMusic/Sound_", 0) == 0) {
                // A path ending in Sound_3 gives track 3, which must be a row of kStyles. The spec
                // is ignored because music() works out its own length.
                make = [track = std::stoi(sound.path.substr(28))](const SoundSpec&) { return music(track); };
            } else {
                auto it = makers().find(sound.path);
                if (it == makers().end()) {
                    Log::error("SoundBank: no recipe for '" + sound.path + "'");
                    continue;
                }
                make = it->second;
            }
            // Synthesised when a device first reads it; the silent device never does.
            clip = AudioClip::madeOnUse(sound.path, Synth::clipFrames(sound.seconds), 1, Synth::kRate,
                                        [sound, make] { return make(sound)->samples(); });
        }
        // A clip already registered under the path is left in place.
        if (!Audio::hasClip(sound.path)) Audio::registerClip(sound.path, clip);
    }
}

} // namespace engine
