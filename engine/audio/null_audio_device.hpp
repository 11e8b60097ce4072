#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/audio/audio_device.hpp"

namespace engine {

// Plays nothing; a voice is playing until its clip's length, divided by the pitch, has passed on
// the device's clock (unscaled game time unless a test injects another). Every start is
// recorded.
class NullAudioDevice final : public AudioDevice {
public:
    using Clock = std::function<double()>;
    explicit NullAudioDevice(Clock clock = {});

    std::string_view backendName() const override { return "null"; }
    std::unique_ptr<Voice> createVoice() override;

    void setClock(Clock clock);
    double now() const { return clock_(); }

    struct Play {
        std::string clip;
        float volume;
        float pitch;
        bool loop;
        double at;
    };
    const std::vector<Play>& plays() const { return plays_; }
    std::size_t playCount(std::string_view clip) const;
    void clearPlays() { plays_.clear(); }
    void recordPlay(Play play) { plays_.push_back(std::move(play)); }

private:
    Clock clock_;
    std::vector<Play> plays_;
};

} // namespace engine
