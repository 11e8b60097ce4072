#pragma once

#include <memory>

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_device.hpp"
#include "engine/core/component.hpp"

namespace engine {

// A sound player on an object: clip, loop, volume, pitch, play, stop, is playing. It plays in
// real time, so pausing the game (time scale 0) does not stop it; disabling or destroying it
// does. playOnAwake is off: scenes start their sounds themselves.
class AudioSource : public Component {
public:
    AudioSource() = default;
    ~AudioSource() override;

    const std::shared_ptr<AudioClip>& clip() const { return clip_; }
    void setClip(std::shared_ptr<AudioClip> clip);
    bool loop() const { return loop_; }
    void setLoop(bool loop);
    float volume() const { return volume_; }
    void setVolume(float volume); // clamped to 0..1
    float pitch() const { return pitch_; }
    void setPitch(float pitch);
    bool playOnAwake = false;

    void play();
    void stop();
    void pause();
    void unPause();
    bool isPlaying() const;
    float time() const;

    void start() override;
    void onDisable() override;

private:
    Voice* voice();
    std::unique_ptr<Voice> voice_;
    std::uint64_t generation_ = 0;
    std::shared_ptr<AudioClip> clip_;
    bool loop_ = false;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
};

} // namespace engine
