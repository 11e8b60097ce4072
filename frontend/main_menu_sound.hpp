#pragma once

#include <string_view>

#include "engine/core/component.hpp"

namespace engine {
class AudioSource;
} // namespace engine

namespace vantorel {

// The menus' music, click and back sounds. The clicks play at the player's sound volume as it is
// at the moment of the click; the screens set the music's volume themselves.
class MainMenuSound : public engine::Component {
public:
    static constexpr std::string_view kMenuMusic = "Sound/BackGroundMusic/Sound_0";
    static constexpr std::string_view kClickSound = "Sound/Click";
    static constexpr std::string_view kBackSound = "Sound/Back";

    engine::AudioSource* mainMusic = nullptr;
    engine::AudioSource* buttonClick = nullptr;
    engine::AudioSource* backSound = nullptr;

    // A MainMenuSound on the object, its three sources on child objects of it.
    static MainMenuSound* create(engine::GameObject& owner);

    void ButtonClick();
    void BackSound();

    // A source of a stock clip on a new child object (screens with their own music and clicks).
    static engine::AudioSource* addSource(engine::GameObject& owner, std::string_view name, std::string_view clip, bool loop);
    // Stop, volume from Settings.SoundVolume / 100, play from the start: a double tap restarts it.
    static void replay(engine::AudioSource& source);
    // Settings.MusicVolume / 100 and Settings.SoundVolume / 100 (full volume before the stores exist).
    static float musicVolume();
    static float soundVolume();
};

} // namespace vantorel
