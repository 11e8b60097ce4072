/*
 * Plays clips through OpenAL: the device owns the context and one sample buffer per clip id, and
 * each voice owns one source that plays from such a buffer. open() sets up the output,
 * createVoice() hands out voices, and setClip() fetches the clip's buffer through the device,
 * uploading it on first use. Voices share ownership of the device, so the context lives until the
 * last source is deleted.
 */
#include "engine/audio/openal_audio_device.hpp"

#include <algorithm>
#include <cmath>

#include <AL/al.h>
#include <AL/alc.h>

#include "engine/core/log.hpp"

namespace engine {

namespace {

// A source_ of 0 marks a voice that got no source: it stays silent, reports that it is not playing
// and gives time 0.
class OpenAlVoice final : public Voice {
public:
    explicit OpenAlVoice(std::shared_ptr<OpenAlAudioDevice> device) : device_(std::move(device)) {
        device_->makeCurrent();
        alGenSources(1, &source_);
        if (alGetError() != AL_NO_ERROR) {
            Log::warning("OpenAL: out of voices");
            source_ = 0;
        }
        alSourcei(source_, AL_SOURCE_RELATIVE, AL_TRUE); // sounds are not placed in the world
    }
    ~OpenAlVoice() override {
        if (!source_) return;
        device_->makeCurrent();
        alSourceStop(source_);
        alDeleteSources(1, &source_);
    }
    void setClip(std::shared_ptr<AudioClip> clip) override {
        if (!source_) return;
        // OpenAL refuses a buffer change on a playing or paused source, so the stop comes first. A
        // null clip leaves the source empty, and play() then does nothing.
        alSourceStop(source_);
        alSourcei(source_, AL_BUFFER, 0);
        clip_ = std::move(clip);
        if (clip_) alSourcei(source_, AL_BUFFER, static_cast<ALint>(device_->buffer(*clip_)));
    }
    void setLoop(bool loop) override {
        if (source_) alSourcei(source_, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    }
    void setVolume(float v) override {
        if (source_) alSourcef(source_, AL_GAIN, std::clamp(v, 0.0f, 1.0f));
    }
    // The sign is dropped and the rate kept at 0.01 or more: -1.5 plays at 1.5, and 0 at 0.01.
    void setPitch(float p) override {
        // OpenAL plays forwards only, and not at rate 0.
        if (source_) alSourcef(source_, AL_PITCH, std::max(std::fabs(p), 0.01f));
    }
    void play() override {
        if (!source_ || !clip_) return;
        // Back to the start first; alSourcePlay alone would resume a paused source where it left
        // off.
        alSourceStop(source_);
        alSourceRewind(source_);
        alSourcePlay(source_);
    }
    void stop() override {
        if (source_) alSourceStop(source_);
    }
    void pause() override {
        if (source_ && isPlaying()) alSourcePause(source_);
    }
    void unpause() override {
        // 0 is not a valid source state, so without a source the test below fails and nothing is
        // played.
        ALint state = 0;
        if (source_) alGetSourcei(source_, AL_SOURCE_STATE, &state);
        if (state == AL_PAUSED) alSourcePlay(source_);
    }
    bool isPlaying() const override {
        ALint state = 0;
        if (source_) alGetSourcei(source_, AL_SOURCE_STATE, &state);
        return state == AL_PLAYING;
    }
    float time() const override {
        ALfloat t = 0.0f;
        if (source_) alGetSourcef(source_, AL_SEC_OFFSET, &t);
        return t;
    }

private:
    std::shared_ptr<OpenAlAudioDevice> device_;
    std::shared_ptr<AudioClip> clip_;
    ALuint source_ = 0;
};

} // namespace

std::shared_ptr<OpenAlAudioDevice> OpenAlAudioDevice::open() {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) {
        Log::warning("OpenAL: no sound output device");
        return nullptr;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    // Each failure path releases what was already opened, the context before its device.
    if (!context || !alcMakeContextCurrent(context)) {
        Log::warning("OpenAL: cannot create a context on the sound device");
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        return nullptr;
    }
    auto out = std::make_shared<OpenAlAudioDevice>();
    out->device_ = device;
    out->context_ = context;
    const ALCchar* name = alcGetString(device, ALC_DEVICE_SPECIFIER);
    Log::info(std::string("OpenAL: playing on ") + (name ? name : "the default device"));
    return out;
}

// Buffers need a current context to be deleted, and the context must be released before it is
// destroyed, and destroyed before its device closes.
OpenAlAudioDevice::~OpenAlAudioDevice() {
    makeCurrent();
    for (auto& [id, buffer] : buffers_) alDeleteBuffers(1, &buffer);
    alcMakeContextCurrent(nullptr);
    if (context_) alcDestroyContext(static_cast<ALCcontext*>(context_));
    if (device_) alcCloseDevice(static_cast<ALCdevice*>(device_));
}

void OpenAlAudioDevice::makeCurrent() {
    if (context_ && alcGetCurrentContext() != context_) alcMakeContextCurrent(static_cast<ALCcontext*>(context_));
}

unsigned int OpenAlAudioDevice::buffer(const AudioClip& clip) {
    auto it = buffers_.find(clip.id());
    if (it != buffers_.end()) return it->second;
    makeCurrent();
    ALuint b = 0;
    alGenBuffers(1, &b);
    // Two channels upload as stereo and any other count as mono; the size passed below is in
    // bytes, not samples.
    const ALenum format = clip.channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
    alBufferData(b, format, clip.samples().data(), static_cast<ALsizei>(clip.samples().size() * sizeof(std::int16_t)),
                 clip.frequency());
    if (alGetError() != AL_NO_ERROR) Log::error("OpenAL: cannot load clip '" + clip.name() + "'");
    buffers_.emplace(clip.id(), b);
    return b;
}

std::unique_ptr<Voice> OpenAlAudioDevice::createVoice() {
    // shared_from_this() needs a device already held by a shared_ptr, as open() returns it.
    return std::make_unique<OpenAlVoice>(std::static_pointer_cast<OpenAlAudioDevice>(shared_from_this()));
}

} // namespace engine
