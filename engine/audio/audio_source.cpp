/*
 * Keeps a sound's settings on the component and mirrors them to a voice of the current device. The
 * voice is made on demand and replaced when the device generation changes, so the stored settings
 * are what carry over.
 */
#include "engine/audio/audio_source.hpp"

#include <algorithm>

#include "engine/audio/audio.hpp"
#include "engine/core/game_object.hpp"

namespace engine {

AudioSource::~AudioSource() = default;

Voice* AudioSource::voice() {
    // generation_ starts at 0 and the device generation at 1. A remade voice gets clip, loop,
    // volume and pitch back but is not started; playback resumes only on the next play().
    if (!voice_ || generation_ != Audio::deviceGeneration()) {
        voice_ = Audio::device().createVoice();
        generation_ = Audio::deviceGeneration();
        voice_->setClip(clip_);
        voice_->setLoop(loop_);
        voice_->setVolume(volume_);
        voice_->setPitch(pitch_);
    }
    return voice_.get();
}

void AudioSource::setClip(std::shared_ptr<AudioClip> clip) {
    clip_ = std::move(clip);
    voice()->setClip(clip_);
}

void AudioSource::setLoop(bool loop) {
    loop_ = loop;
    voice()->setLoop(loop);
}

void AudioSource::setVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    voice()->setVolume(volume_);
}

void AudioSource::setPitch(float pitch) {
    pitch_ = pitch;
    voice()->setPitch(pitch);
}

void AudioSource::play() {
    if (!isActiveAndEnabled()) return; // as a disabled source stays silent
    voice()->play();
}

void AudioSource::stop() { voice()->stop(); }
void AudioSource::pause() { voice()->pause(); }
void AudioSource::unPause() { voice()->unpause(); }
bool AudioSource::isPlaying() const {
    // A voice from an earlier device counts as silent. Being const, this query never creates a
    // voice.
    return voice_ && generation_ == Audio::deviceGeneration() && voice_->isPlaying();
}
float AudioSource::time() const { return voice_ && generation_ == Audio::deviceGeneration() ? voice_->time() : 0.0f; }

void AudioSource::start() {
    if (playOnAwake) play();
}

void AudioSource::onDisable() {
    // Uses voice_ directly so that disabling does not create a voice merely to stop it.
    if (voice_) voice_->stop();
}

} // namespace engine
