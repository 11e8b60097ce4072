#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// 16-bit PCM sound, interleaved when it has more than one channel.
class AudioClip {
public:
    AudioClip(std::string name, std::vector<std::int16_t> samples, int channels, int frequency);
    static std::shared_ptr<AudioClip> create(std::string name, std::vector<std::int16_t> samples, int channels = 1,
                                             int frequency = 22050) {
        return std::make_shared<AudioClip>(std::move(name), std::move(samples), channels, frequency);
    }

    const std::string& name() const { return name_; }
    std::uint64_t id() const { return id_; }
    int channels() const { return channels_; }
    int frequency() const { return frequency_; }
    // Sample frames (one sample per channel each).
    std::size_t frames() const { return samples_.size() / static_cast<std::size_t>(channels_); }
    // Seconds at pitch 1.
    float length() const { return static_cast<float>(frames()) / static_cast<float>(frequency_); }
    const std::vector<std::int16_t>& samples() const { return samples_; }

private:
    std::string name_;
    std::uint64_t id_;
    std::vector<std::int16_t> samples_;
    int channels_;
    int frequency_;
};

} // namespace engine
