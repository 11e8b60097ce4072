/*
 * Turns a nation id into a flag texture name and puts the profile's nation on the sprite that bind
 * attaches.
 */
#include "frontend/show_national.hpp"

#include "data/profile_manager.hpp"
#include "data/user_profile.hpp"
#include "engine/ui/texture_sprite.hpp"
#include "engine/ui/ui_layout.hpp"

namespace vantorel {

std::string ShowNational::flagName(int nation) { return "player_flag_" + std::to_string(nation); }

std::string ShowNational::flagFor(int nation) { return flagName(nation >= 0 && nation < kNations ? nation : kFallbackNation); }

void ShowNational::bind(engine::UiLayout& layout, std::string_view sprite) {
    flagIcon = &layout.bind<engine::TextureSprite>(sprite);
    // Cleared first, so binding again does not append a second set of names.
    flagImage.clear();
    for (int n = 0; n < kNations; ++n) flagImage.push_back(flagName(n));
}

void ShowNational::start() {
    ProfileManager::init();
    refresh();
}

void ShowNational::refresh() {
    // Does nothing until both the sprite and the profile exist, so an early refresh is harmless.
    if (flagIcon && ProfileManager::userProfile) flagIcon->setTexture(flagFor(ProfileManager::userProfile->Nation()));
}

} // namespace vantorel
