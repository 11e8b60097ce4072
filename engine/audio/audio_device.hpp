#pragma once

#include <memory>
#include <string_view>

#include "engine/audio/audio_clip.hpp"

namespace engine {

// One playing voice of a device: what an AudioSource drives.
class Voice {
public:
    virtual ~Voice() = default;
    virtual void setClip(std::shared_ptr<AudioClip> clip) = 0;
    virtual void setLoop(bool loop) = 0;
    virtual void setVolume(float volume) = 0; // 0..1
    virtual void setPitch(float pitch) = 0;   // playback rate
    // Starts from the beginning (again, if it was playing).
    virtual void play() = 0;
    virtual void stop() = 0;
    virtual void pause() = 0;
    virtual void unpause() = 0;
    virtual bool isPlaying() const = 0;
    // Seconds into the clip.
    virtual float time() const = 0;
};

// A sound device. Voices play in real time, whatever the game's time scale; each voice keeps
// its device alive.
class AudioDevice : public std::enable_shared_from_this<AudioDevice> {
public:
    virtual ~AudioDevice() = default;
    virtual std::string_view backendName() const = 0;
    virtual std::unique_ptr<Voice> createVoice() = 0;
};

} // namespace engine
