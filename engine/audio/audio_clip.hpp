#pragma once

#include <cstdint>
#include <functional>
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
    // A clip of known length whose samples are made the first time they are read: a silent
    // device, which only needs the length, never pays for them.
    static std::shared_ptr<AudioClip> madeOnUse(std::string name, std::size_t frames, int channels, int frequency,
                                                std::function<std::vector<std::int16_t>()> make);

    const std::string& name() const { return name_; }
    std::uint64_t id() const { return id_; }
    int channels() const { return channels_; }
    int frequency() const { return frequency_; }
    // Sample frames (one sample per channel each).
    std::size_t frames() const { return frames_; }
    // Seconds at pitch 1.
    float length() const { return static_cast<float>(frames()) / static_cast<float>(frequency_); }
    const std::vector<std::int16_t>& samples() const {
        if (make_) makeNow();
        return samples_;
    }
    // Whether the samples are there yet (a clip made on use that nothing has read is not).
    bool made() const { return !make_; }

private:
    void makeNow() const;
    std::string name_;
    std::uint64_t id_;
    mutable std::vector<std::int16_t> samples_;
    mutable std::function<std::vector<std::int16_t>()> make_;
    int channels_;
    int frequency_;
    std::size_t frames_ = 0;
};

} // namespace engine
