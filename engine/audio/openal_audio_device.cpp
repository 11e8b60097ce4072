/*
 * Plays clips through an OpenAL library loaded at run time. open() loads the library, then makes a
 * device and a context; each voice drives one OpenAL source and shares ownership of the device. A
 * clip is uploaded the first time a voice is given it, and voices with the same clip share that
 * buffer. Teardown runs in the order sources, buffers, context, output device.
 */
#include "engine/audio/openal_audio_device.hpp"

#include <algorithm>
#include <cmath>

#include <AL/al.h>
#include <AL/alc.h>

#include "engine/core/log.hpp"
#include "engine/core/shared_library.hpp"

// One list yields both the members of the table and their lookups, so a newly used OpenAL function
// has to be added here before al() can reach it.
#define VANTOREL_OPENAL_ENTRY_POINTS(X)                                                                  \
    X(alcOpenDevice) X(alcCloseDevice) X(alcCreateContext) X(alcDestroyContext) X(alcMakeContextCurrent)  \
    X(alcGetCurrentContext) X(alcGetString) X(alGetError) X(alGenSources) X(alDeleteSources)              \
    X(alSourcei) X(alSourcef) X(alGetSourcei) X(alGetSourcef) X(alSourcePlay) X(alSourcePause)            \
    X(alSourceStop) X(alSourceRewind) X(alGenBuffers) X(alDeleteBuffers) X(alBufferData)

namespace engine {

namespace {

struct OpenAlEntryPoints {
    VANTOREL_OPENAL_ENTRY_POINTS(VANTOREL_ENTRY_POINT)
};

constinit SharedLibrary<OpenAlEntryPoints> library("libopenal.so.1", [](auto& t, const auto& find) {
    return VANTOREL_OPENAL_ENTRY_POINTS(VANTOREL_FIND_ENTRY_POINT) true;
});

// Only a device that open() made calls OpenAL, so the library is open by then.
const OpenAlEntryPoints& al() { return *library.opened(); }

// A voice that got no source keeps source_ at 0; its controls then do nothing, isPlaying() is
// false and time() is 0.
class OpenAlVoice final : public Voice {
public:
    explicit OpenAlVoice(std::shared_ptr<OpenAlAudioDevice> device) : device_(std::move(device)) {
        device_->makeCurrent();
        al().alGenSources(1, &source_);
        if (al().alGetError() != AL_NO_ERROR) {
            Log::warning("OpenAL: out of voices");
            source_ = 0;
        }
        al().alSourcei(source_, AL_SOURCE_RELATIVE, AL_TRUE); // sounds are not placed in the world
    }
    ~OpenAlVoice() override {
        if (!source_) return;
        device_->makeCurrent();
        al().alSourceStop(source_);
        al().alDeleteSources(1, &source_);
    }
    void setClip(std::shared_ptr<AudioClip> clip) override {
        if (!source_) return;
        // OpenAL refuses to change the buffer of a source that is playing or paused, so the source
        // is stopped first. A null clip leaves it with no buffer.
        al().alSourceStop(source_);
        al().alSourcei(source_, AL_BUFFER, 0);
        clip_ = std::move(clip);
        if (clip_) al().alSourcei(source_, AL_BUFFER, static_cast<ALint>(device_->buffer(*clip_)));
    }
    void setLoop(bool loop) override {
        if (source_) al().alSourcei(source_, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    }
    void setVolume(float v) override {
        if (source_) al().alSourcef(source_, AL_GAIN, std::clamp(v, 0.0f, 1.0f));
    }
    void setPitch(float p) override {
        // OpenAL plays forwards only, and not at rate 0.
        if (source_) al().alSourcef(source_, AL_PITCH, std::max(std::fabs(p), 0.01f));
    }
    void play() override {
        if (!source_ || !clip_) return;
        al().alSourceStop(source_);
        al().alSourceRewind(source_);
        al().alSourcePlay(source_);
    }
    void stop() override {
        if (source_) al().alSourceStop(source_);
    }
    void pause() override {
        if (source_ && isPlaying()) al().alSourcePause(source_);
    }
    void unpause() override {
        ALint state = 0;
        if (source_) al().alGetSourcei(source_, AL_SOURCE_STATE, &state);
        // Playing a source that is already playing would restart it, so only a paused one is
        // resumed.
        if (state == AL_PAUSED) al().alSourcePlay(source_);
    }
    bool isPlaying() const override {
        ALint state = 0;
        if (source_) al().alGetSourcei(source_, AL_SOURCE_STATE, &state);
        return state == AL_PLAYING;
    }
    float time() const override {
        ALfloat t = 0.0f;
        if (source_) al().alGetSourcef(source_, AL_SEC_OFFSET, &t);
        return t;
    }

private:
    // Keeps the device, and with it the context, alive until the destructor has deleted the
    // source.
    std::shared_ptr<OpenAlAudioDevice> device_;
    std::shared_ptr<AudioClip> clip_;
    ALuint source_ = 0;
};

} // namespace

std::shared_ptr<OpenAlAudioDevice> OpenAlAudioDevice::open() {
    if (!library.get()) {
        Log::warning("OpenAL: the sound library cannot be loaded");
        return nullptr;
    }
    ALCdevice* device = al().alcOpenDevice(nullptr);
    if (!device) {
        Log::warning("OpenAL: no sound output device");
        return nullptr;
    }
    ALCcontext* context = al().alcCreateContext(device, nullptr);
    if (!context || !al().alcMakeContextCurrent(context)) {
        Log::warning("OpenAL: cannot create a context on the sound device");
        // A failure undoes what was done so far, the context before the device it belongs to.
        if (context) al().alcDestroyContext(context);
        al().alcCloseDevice(device);
        return nullptr;
    }
    auto out = std::make_shared<OpenAlAudioDevice>();
    out->device_ = device;
    out->context_ = context;
    const ALCchar* name = al().alcGetString(device, ALC_DEVICE_SPECIFIER);
    Log::info(std::string("OpenAL: playing on ") + (name ? name : "the default device"));
    return out;
}

OpenAlAudioDevice::~OpenAlAudioDevice() {
    if (!device_) return;
    makeCurrent();
    // Voices hold the device, so by now their sources are gone and no buffer is still attached to
    // one.
    for (auto& [id, buffer] : buffers_) al().alDeleteBuffers(1, &buffer);
    // A context cannot be destroyed while it is current.
    al().alcMakeContextCurrent(nullptr);
    if (context_) al().alcDestroyContext(static_cast<ALCcontext*>(context_));
    if (device_) al().alcCloseDevice(static_cast<ALCdevice*>(device_));
}

void OpenAlAudioDevice::makeCurrent() {
    if (context_ && al().alcGetCurrentContext() != context_) al().alcMakeContextCurrent(static_cast<ALCcontext*>(context_));
}

unsigned int OpenAlAudioDevice::buffer(const AudioClip& clip) {
    // Keyed by id rather than address, because a new clip may get the address of a destroyed one.
    auto it = buffers_.find(clip.id());
    if (it != buffers_.end()) return it->second;
    makeCurrent();
    ALuint b = 0;
    al().alGenBuffers(1, &b);
    const ALenum format = clip.channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
    // For a clip made on use, samples() runs its maker here. The size is in bytes: 22050 mono
    // samples are 44100.
    al().alBufferData(b, format, clip.samples().data(), static_cast<ALsizei>(clip.samples().size() * sizeof(std::int16_t)),
                 clip.frequency());
    if (al().alGetError() != AL_NO_ERROR) Log::error("OpenAL: cannot load clip '" + clip.name() + "'");
    // Stored even after an error, so a clip is uploaded and logged at most once per device.
    buffers_.emplace(clip.id(), b);
    return b;
}

std::unique_ptr<Voice> OpenAlAudioDevice::createVoice() {
    // shared_from_this() needs the device to be owned by a shared_ptr, as open() arranges.
    return std::make_unique<OpenAlVoice>(std::static_pointer_cast<OpenAlAudioDevice>(shared_from_this()));
}

} // namespace engine
