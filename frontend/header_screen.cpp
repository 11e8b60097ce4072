/*
 * Runs a plain header screen from an Options value moved in at construction, which supplies its
 * title, return scene and hooks. bindControls must come before start, which dereferences the sound
 * object made there.
 */
#include "frontend/header_screen.hpp"

#include "data/profile_manager.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/ui_layout.hpp"
#include "frontend/main_menu_sound.hpp"
#include "frontend/menu_controls.hpp"
#include "shell/auto_fade.hpp"

namespace vantorel {

HeaderScreen::HeaderScreen(Options options) : options_(std::move(options)) {}

void HeaderScreen::bindControls(engine::UiLayout& layout) {
    bindHeader(layout);
    layout.bind<engine::Label>("screenTitle").setText(options_.title);
    MenuControls::onClick(layout, "back", [this] { back(); });
    sound_ = MainMenuSound::create(gameObject());
}

void HeaderScreen::back() {
    // When LoadLevel returns false, onLeave is skipped and the player can try again. parent is
    // called without a test, unlike the two hooks, so it must not be empty.
    if (AutoFade::LoadLevel(options_.parent()) && options_.onLeave) options_.onLeave();
}

void HeaderScreen::start() {
    ProfileManager::init();
    sound_->mainMusic->setVolume(MainMenuSound::musicVolume());
    sound_->mainMusic->play();
    if (options_.onStart) options_.onStart();
}

void HeaderScreen::update() {
    if (MenuControls::backKeyReleased()) {
        back();
        return;
    }
    updateInfo();
}

} // namespace vantorel
