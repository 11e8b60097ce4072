/*
 * Simulates playback without output: each voice works out its position from a clock, and the
 * device records every play that has a clip. A voice keeps the position at its last rebase and the
 * clock time of that moment, so any change of rate or pause must fold the elapsed part in first.
 */
#include "engine/audio/null_audio_device.hpp"

#include <cmath>

#include "engine/core/time.hpp"

namespace engine {

namespace {

class NullVoice final : public Voice {
public:
    // The shared pointer keeps the device alive for as long as device_ refers to it.
    explicit NullVoice(std::shared_ptr<NullAudioDevice> device) : keep_(device), device_(*device) {}

    void setClip(std::shared_ptr<AudioClip> clip) override {
        stop();
        clip_ = std::move(clip);
    }
    void setLoop(bool loop) override {
        position_ = position();
        since_ = device_.now();
        loop_ = loop;
    }
    void setVolume(float volume) override { volume_ = volume; }
    void setPitch(float pitch) override {
        // Rebase so that the part already played keeps the old rate.
        position_ = position();
        since_ = device_.now();
        pitch_ = pitch;
    }
    void play() override {
        if (!clip_) return;
        playing_ = true;
        paused_ = false;
        position_ = 0.0;
        since_ = device_.now();
        device_.recordPlay({clip_->name(), volume_, pitch_, loop_, since_});
    }
    void stop() override {
        playing_ = false;
        paused_ = false;
        position_ = 0.0;
    }
    void pause() override {
        if (!isPlaying()) return;
        // Must come before paused_ is set, since position() stops adding clock time once the voice
        // is paused.
        position_ = position();
        paused_ = true;
    }
    void unpause() override {
        if (!paused_) return;
        paused_ = false;
        // Restarts the count here so that the time spent paused is not added.
        since_ = device_.now();
    }
    bool isPlaying() const override {
        if (!playing_ || paused_ || !clip_) return false;
        // Nothing clears playing_ when a clip runs out; a finished sound is recognised by its
        // position reaching the length.
        return loop_ || position() < clip_->length();
    }
    float time() const override {
        if (!clip_) return 0.0f;
        const double p = position();
        const double len = clip_->length();
        // A looping position keeps growing, so it is wrapped here: 7 seconds into a 3 second clip
        // reads as 1.
        if (loop_ && len > 0.0) return static_cast<float>(std::fmod(p, len));
        return static_cast<float>(std::min(p, len));
    }

private:
    double position() const {
        if (!playing_ || paused_) return position_;
        // Started at 10 with pitch 2, the position at 13 is 6. After a change to pitch 1 there, it
        // is 8 at 15.
        return position_ + (device_.now() - since_) * std::fabs(pitch_);
    }
    std::shared_ptr<NullAudioDevice> keep_;
    NullAudioDevice& device_;
    std::shared_ptr<AudioClip> clip_;
    bool loop_ = false, playing_ = false, paused_ = false;
    float volume_ = 1.0f, pitch_ = 1.0f;
    double position_ = 0.0, since_ = 0.0;
};

} // namespace

NullAudioDevice::NullAudioDevice(Clock clock) { setClock(std::move(clock)); }

void NullAudioDevice::setClock(Clock clock) {
    // Unscaled time lets sounds advance while the game's time scale is 0.
    clock_ = clock ? std::move(clock) : Clock([] { return static_cast<double>(Time::unscaledTime()); });
}

std::unique_ptr<Voice> NullAudioDevice::createVoice() {
    // shared_from_this requires the device to be owned by a shared_ptr already.
    return std::make_unique<NullVoice>(std::static_pointer_cast<NullAudioDevice>(shared_from_this()));
}

std::size_t NullAudioDevice::playCount(std::string_view clip) const {
    std::size_t n = 0;
    for (const Play& p : plays_)
        if (p.clip == clip) ++n;
    return n;
}

} // namespace engine
