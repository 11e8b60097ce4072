/*
 * Builds clips whose format is forced into a supported range and gives each a process-unique id,
 * starting at 1.
 */
#include "engine/audio/audio_clip.hpp"

#include <algorithm>
#include <atomic>

#include "engine/core/log.hpp"

namespace engine {

static std::uint64_t nextClipId() {
    static std::atomic<std::uint64_t> n{0};
    return ++n;
}

// The clamp keeps channels_ at 1 or 2, so frames() never divides by zero. Seven samples in stereo
// are cut to six, which is three frames.
AudioClip::AudioClip(std::string name, std::vector<std::int16_t> samples, int channels, int frequency)
    : name_(std::move(name)), id_(nextClipId()), samples_(std::move(samples)), channels_(std::clamp(channels, 1, 2)),
      frequency_(frequency > 0 ? frequency : 22050) {
    if (channels != channels_ || frequency != frequency_)
        Log::warning("AudioClip '" + name_ + "': unsupported format, read as " + std::to_string(channels_) + " channel(s) at " +
                     std::to_string(frequency_) + " Hz");
    // A partial last frame would be read past the end by the device.
    samples_.resize(samples_.size() - samples_.size() % static_cast<std::size_t>(channels_));
}

} // namespace engine
