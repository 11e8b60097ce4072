/*
 * Builds clips either from samples in hand or from a function run at the first read of samples(),
 * with the length in frames fixed at creation both ways.
 */
#include "engine/audio/audio_clip.hpp"

#include <algorithm>
#include <atomic>
#include <utility>

#include "engine/core/log.hpp"

namespace engine {

// Ids start at 1 and are not reused, so a device can key its buffers by them.
static std::uint64_t nextClipId() {
    static std::atomic<std::uint64_t> n{0};
    return ++n;
}

AudioClip::AudioClip(std::string name, std::vector<std::int16_t> samples, int channels, int frequency)
    : name_(std::move(name)), id_(nextClipId()), samples_(std::move(samples)), channels_(std::clamp(channels, 1, 2)),
      frequency_(frequency > 0 ? frequency : 22050) {
    if (channels != channels_ || frequency != frequency_)
        Log::warning("AudioClip '" + name_ + "': unsupported format, read as " + std::to_string(channels_) + " channel(s) at " +
                     std::to_string(frequency_) + " Hz");
    // A partial last frame would be read past the end by the device.
    samples_.resize(samples_.size() - samples_.size() % static_cast<std::size_t>(channels_));
    // Five stereo samples have been cut to four by now, which gives 2 frames.
    frames_ = samples_.size() / static_cast<std::size_t>(channels_);
}

std::shared_ptr<AudioClip> AudioClip::madeOnUse(std::string name, std::size_t frames, int channels, int frequency,
                                                std::function<std::vector<std::int16_t>()> make) {
    auto clip = create(std::move(name), {}, channels, frequency);
    // Replaces the 0 counted from the empty vector, so length() is right before any samples exist.
    clip->frames_ = frames;
    clip->make_ = std::move(make);
    return clip;
}

void AudioClip::makeNow() const {
    // make_ is emptied before the call runs, so later reads go straight to the stored samples.
    samples_ = std::exchange(make_, nullptr)();
    // The length was promised before the samples were made.
    const std::size_t promised = frames_ * static_cast<std::size_t>(channels_);
    if (samples_.size() != promised)
        Log::warning("AudioClip '" + name_ + "': made " + std::to_string(samples_.size()) + " samples, not the " +
                     std::to_string(promised) + " promised");
    // Pads with silence or cuts, so samples_ agrees with frames_.
    samples_.resize(promised);
}

} // namespace engine
