/*
 * Creates the three audio sources on child objects and supplies the volumes they play at.
 * ButtonClick and BackSound go through replay, which reads the sound setting anew each time, while
 * create leaves the music unstarted.
 */
#include "frontend/main_menu_sound.hpp"

#include <string>

#include "data/profile_manager.hpp"
#include "data/settings.hpp"
#include "engine/audio/audio.hpp"
#include "engine/audio/audio_source.hpp"

namespace vantorel {

MainMenuSound* MainMenuSound::create(engine::GameObject& owner) {
    auto* sound = owner.addComponent<MainMenuSound>();
    sound->mainMusic = addSource(owner, "mainMusic", kMenuMusic, true);
    sound->buttonClick = addSource(owner, "buttonClick", kClickSound, false);
    sound->backSound = addSource(owner, "backSound", kBackSound, false);
    return sound;
}

engine::AudioSource* MainMenuSound::addSource(engine::GameObject& owner, std::string_view name, std::string_view clip,
                                              bool loop) {
    engine::GameObject* object = engine::GameObject::create(std::string(name));
    // Parenting ties the source's object to the owner's place in the object tree.
    object->transform().setParent(&owner.transform());
    auto* source = object->addComponent<engine::AudioSource>();
    source->setClip(engine::Audio::load(clip)); // a missing clip is logged there and plays nothing
    source->setLoop(loop);
    return source;
}

float MainMenuSound::musicVolume() {
    // The stored setting is a percentage, and the float divisor keeps the fraction: 35 gives 0.35.
    return ProfileManager::setttings ? ProfileManager::setttings->MusicVolume() / 100.0f : 1.0f;
}

float MainMenuSound::soundVolume() {
    return ProfileManager::setttings ? ProfileManager::setttings->SoundVolume() / 100.0f : 1.0f;
}

void MainMenuSound::replay(engine::AudioSource& source) {
    // Stopping first is what lets a second tap start the clip over instead of leaving the first
    // one running.
    source.stop();
    source.setVolume(soundVolume());
    source.play();
}

void MainMenuSound::ButtonClick() {
    // The pointer stays null on a component added without create, and the click is then silent.
    if (buttonClick) replay(*buttonClick);
}

void MainMenuSound::BackSound() {
    if (backSound) replay(*backSound);
}

} // namespace vantorel
