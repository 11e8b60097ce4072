#pragma once

#include "frontend/base_header_menu.hpp"

namespace engine {
class AudioSource;
class Control;
class UiLayout;
} // namespace engine

namespace vantorel {

// The multiplayer mode chooser: the local-network lobby or the online lobby.
class ChooseOnlineMode : public BaseHeaderMenu {
public:
    static constexpr const char* kScene = "ChooseOnlineMode";

    engine::AudioSource* audioSource = nullptr;
    engine::AudioSource* click = nullptr;
    engine::Control* zandovarEventIcon = nullptr;

    void bindControls(engine::UiLayout& layout);
    void start() override;
    void update() override;

    void chooseWifiMode();
    void chooseInternetMode();
    void quit();
};

} // namespace vantorel
