/*
 * Mixes tones and filtered noise into one float buffer, then turns the sum into 16-bit mono
 * samples. tone and noise add to the buffer while ramp and tremolo multiply it, so a gain curve
 * affects just what was drawn before it. The buffer runs kLoopTail past the sound's length, and
 * toClip uses that tail to join a loop's end to its start. Noise calls share one generator state,
 * so their order changes the result for a given seed.
 */
#include "engine/audio/synth.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr double kTwoPi = 6.283185307179586;
constexpr float kLoopTail = 0.05f; // extra seconds kept for crossfading loops
} // namespace

// A negative length counts as zero. seconds_ has to stay declared before buffer_, whose size is
// computed from it.
Synth::Synth(float seconds, std::uint32_t seed)
    : seconds_(std::max(seconds, 0.0f)), buffer_(static_cast<std::size_t>(std::lround((seconds_ + kLoopTail) * kRate)), 0.0f),
      rng_(seed ? seed : 1u) {}

float Synth::rand01() {
    rng_ = rng_ * 1664525u + 1013904223u;
    // The 24 bits kept fit a float exactly, so the result stays below 1.
    return static_cast<float>(rng_ >> 8) / static_cast<float>(1u << 24);
}

// Twelve notes double the frequency: 69 gives 440 Hz, 81 gives 880 Hz.
float Synth::midiToHz(float note) { return 440.0f * std::pow(2.0f, (note - 69.0f) / 12.0f); }

float Synth::waveValue(Wave wave, double phase) {
    // Negative phases wrap too: -0.25 becomes 0.75.
    const double p = phase - std::floor(phase);
    switch (wave) {
    case Wave::Sine: return static_cast<float>(std::sin(kTwoPi * p));
    case Wave::Triangle: return static_cast<float>(p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p);
    case Wave::Saw: return static_cast<float>(2.0 * p - 1.0);
    case Wave::Square: return p < 0.5 ? 0.7f : -0.7f;
    }
    return 0.0f;
}

void Synth::tone(float start, float duration, float f0, float f1, float amp, Wave wave, float attack, float release,
                 float vibratoHz, float vibratoDepth) {
    const std::size_t s0 = static_cast<std::size_t>(std::max(start, 0.0f) * kRate);
    const std::size_t n = static_cast<std::size_t>(std::max(duration, 0.0f) * kRate);
    double phase = 0.0;
    // The glide is exponential: one constant factor per sample.
    const double step = n > 0 ? std::pow(static_cast<double>(f1) / std::max(f0, 1e-3f), 1.0 / static_cast<double>(n)) : 1.0;
    // From 220 to 880 Hz the whole glide is a factor of 4, so halfway through it is 2 and the
    // pitch 440 Hz.
    double glide = f0;
    for (std::size_t i = 0; i < n && s0 + i < buffer_.size(); ++i, glide *= step) {
        const float t = static_cast<float>(i) / kRate;
        float f = static_cast<float>(glide);
        if (vibratoHz > 0.0f) f *= 1.0f + vibratoDepth * std::sin(static_cast<float>(kTwoPi) * vibratoHz * t);
        // Summing the phase keeps the wave continuous while the frequency changes; f * t would
        // make it jump.
        phase += f / kRate;
        float env = 1.0f;
        if (attack > 0.0f && t < attack) env = t / attack;
        const float left = duration - t;
        // The lower ramp wins when attack and release overlap: a 0.04 s tone with a 0.05 s release
        // is at most 0.035 / 0.05 = 0.7 at 0.005 s.
        if (release > 0.0f && left < release) env = std::min(env, std::max(left, 0.0f) / release);
        buffer_[s0 + i] += amp * env * waveValue(wave, phase);
    }
}

void Synth::noise(float start, float duration, float amp, float cutoff, float highPass, float attack, float release) {
    const std::size_t s0 = static_cast<std::size_t>(std::max(start, 0.0f) * kRate);
    const std::size_t n = static_cast<std::size_t>(std::max(duration, 0.0f) * kRate);
    const float a = cutoff > 0.0f ? 1.0f - std::exp(-static_cast<float>(kTwoPi) * cutoff / kRate) : 1.0f;
    // With h at 0, slow stays 0 and nothing is subtracted; otherwise slow follows the low
    // frequencies that the loop takes out.
    const float h = highPass > 0.0f ? 1.0f - std::exp(-static_cast<float>(kTwoPi) * highPass / kRate) : 0.0f;
    float low = 0.0f, slow = 0.0f;
    for (std::size_t i = 0; i < n && s0 + i < buffer_.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        low += a * (rand01() * 2.0f - 1.0f - low);
        slow += h * (low - slow);
        const float v = low - slow;
        float env = 1.0f;
        if (attack > 0.0f && t < attack) env = t / attack;
        const float left = duration - t;
        if (release > 0.0f && left < release) env = std::min(env, std::max(left, 0.0f) / release);
        buffer_[s0 + i] += amp * env * v;
    }
}

void Synth::ramp(float start, float end, float a, float b) {
    const std::size_t s0 = static_cast<std::size_t>(std::max(start, 0.0f) * kRate);
    const std::size_t s1 = std::min(buffer_.size(), static_cast<std::size_t>(std::max(end, start) * kRate));
    for (std::size_t i = s0; i < s1; ++i) {
        // k stops just short of 1, and samples after the end keep their level: a ramp down to 0
        // does not silence what follows.
        const float k = s1 > s0 ? static_cast<float>(i - s0) / static_cast<float>(s1 - s0) : 0.0f;
        buffer_[i] *= a + (b - a) * k;
    }
}

void Synth::tremolo(float hz, float depth) {
    for (std::size_t i = 0; i < buffer_.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        // The gain swings between 1 - depth and 1: a depth of 0.4 gives 0.6 to 1.
        buffer_[i] *= 1.0f - depth * 0.5f + depth * 0.5f * std::sin(static_cast<float>(kTwoPi) * hz * t);
    }
}

std::size_t Synth::clipFrames(float seconds) { return static_cast<std::size_t>(std::lround(std::max(seconds, 0.0f) * kRate)); }

std::shared_ptr<AudioClip> Synth::toClip(std::string name, bool loops, float peak, float crossfade) {
    const std::size_t length = clipFrames(seconds_);
    std::vector<float> out(buffer_.begin(), buffer_.begin() + static_cast<long>(std::min(length, buffer_.size())));
    out.resize(length, 0.0f);
    if (loops) {
        // What runs past the end is blended into the start, so the wrap continues the sound.
        const std::size_t fade = std::min({static_cast<std::size_t>(std::min(crossfade, kLoopTail) * kRate), length,
                                           buffer_.size() - std::min(length, buffer_.size())});
        // At i = 0 the output is buffer_[length], the sample that follows the clip's last one; the
        // weight then moves over to the clip's own start.
        for (std::size_t i = 0; i < fade; ++i) {
            const float w = static_cast<float>(i) / static_cast<float>(fade);
            out[i] = out[i] * w + buffer_[length + i] * (1.0f - w);
        }
    } else {
        const std::size_t fade = std::min<std::size_t>(length, static_cast<std::size_t>(0.005f * kRate));
        // Counts back from the end, so the last sample is exactly 0.
        for (std::size_t i = 0; i < fade; ++i) out[length - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
    }
    float top = 0.0f;
    for (float v : out) top = std::max(top, std::fabs(v));
    // Measured after the fades. A near-silent buffer gets gain 0 instead of a division by almost
    // nothing.
    const float gain = top > 1e-6f ? peak / top : 0.0f;
    std::vector<std::int16_t> pcm(out.size());
    for (std::size_t i = 0; i < out.size(); ++i)
        pcm[i] = static_cast<std::int16_t>(std::lround(std::clamp(out[i] * gain, -1.0f, 1.0f) * 32767.0f));
    return AudioClip::create(std::move(name), std::move(pcm), 1, kRate);
}

} // namespace engine
