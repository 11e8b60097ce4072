#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/audio/audio_device.hpp"

namespace engine {

// Sound through OpenAL Soft on the default output.
class OpenAlAudioDevice final : public AudioDevice {
public:
    // nullptr, with a log line, when no output device can be opened.
    static std::shared_ptr<OpenAlAudioDevice> open();
    ~OpenAlAudioDevice() override;

    std::string_view backendName() const override { return "openal"; }
    std::unique_ptr<Voice> createVoice() override;

    // The device buffer holding a clip, uploaded on first use.
    unsigned int buffer(const AudioClip& clip);
    void makeCurrent();

    OpenAlAudioDevice() = default;

private:
    void* device_ = nullptr;
    void* context_ = nullptr;
    std::unordered_map<std::uint64_t, unsigned int> buffers_;
};

} // namespace engine
