#pragma once

#include <array>

#include "frontend/base_header_menu.hpp"

namespace engine {
class AudioSource;
class Control;
class Label;
class UiLayout;
} // namespace engine

namespace vantorel {

// The quick-race set-up: the mode and the map are GameData's, cycled or drawn at random; the race
// button fixes the mode's settings and leads through "Load" to the garage.
class QuickRace : public BaseHeaderMenu {
public:
    std::array<engine::Control*, 4> modeImage{};
    std::array<engine::Control*, 8> mapImage{};
    engine::Label* mapName = nullptr;
    engine::AudioSource* audioSource = nullptr;
    engine::AudioSource* click = nullptr;

    void bindControls(engine::UiLayout& layout);

    void nextMode();
    void prevMode();
    void nextMap();
    void prevMap();
    void random();
    void back();
    void raceNow();
    // The race settings "race now" gives the selected map and mode; the headless race command
    // sets its races up through it too.
    static void configureRaceNow();

    void start() override;
    void update() override;

private:
    void playClick();
    void showChoice();
};

} // namespace vantorel
