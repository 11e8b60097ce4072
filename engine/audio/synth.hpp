#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.hpp"

namespace engine {

enum class Wave { Sine, Triangle, Saw, Square };

// A small mono synthesiser: sounds are drawn into a float buffer of fixed length and turned into
// a 16-bit clip. A looping clip has its end crossfaded into its start so it wraps without a click.
class Synth {
public:
    static constexpr int kRate = 22050;

    explicit Synth(float seconds, std::uint32_t seed = 1);

    float seconds() const { return seconds_; }
    std::vector<float>& buffer() { return buffer_; }

    // A tone gliding from f0 to f1 Hz (exponentially), with attack and release in seconds and
    // optional vibrato (depth as a fraction of the frequency).
    void tone(float start, float duration, float f0, float f1, float amplitude, Wave wave, float attack = 0.005f,
              float release = 0.05f, float vibratoHz = 0.0f, float vibratoDepth = 0.0f);
    // Noise through a one-pole low-pass at cutoff Hz (0: none) and high-pass at highPass Hz.
    void noise(float start, float duration, float amplitude, float cutoff, float highPass = 0.0f, float attack = 0.002f,
               float release = 0.1f);
    // Multiplies the buffer by a curve from a to b (linear) between two times.
    void ramp(float start, float end, float a, float b);
    // Amplitude modulation: 1 - depth/2 + depth/2 * sin(2 pi f t).
    void tremolo(float hz, float depth);

    // Normalised to the peak, crossfaded over `crossfade` s when it loops (the buffer then holds
    // `seconds` plus the crossfade, and the clip exactly `seconds`), else faded out at the end.
    std::shared_ptr<AudioClip> toClip(std::string name, bool loops, float peak = 0.8f, float crossfade = 0.05f);
    // The sample frames of the clip toClip makes of a sound `seconds` long.
    static std::size_t clipFrames(float seconds);

    static float waveValue(Wave wave, double phase); // phase in cycles
    static float midiToHz(float note);

private:
    float rand01();
    float seconds_;
    std::vector<float> buffer_;
    std::uint32_t rng_;
};

} // namespace engine
