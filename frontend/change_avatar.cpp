/*
 * Keeps an avatar sprite in step with the id stored in the profile. bind supplies the sprite and
 * the texture names, and update polls the id but sets a texture only when the name changes.
 */
#include "frontend/change_avatar.hpp"

#include "data/profile_manager.hpp"
#include "data/user_profile.hpp"
#include "engine/ui/texture_sprite.hpp"
#include "engine/ui/ui_layout.hpp"
#include "frontend/base_header_menu.hpp"
#include "frontend/facebook_avatar.hpp"

namespace vantorel {

std::string ChangeAvatar::iconName(int id) { return "player_avatar_" + std::to_string(id); }

void ChangeAvatar::bind(engine::UiLayout& layout, std::string_view sprite) {
    avatarIcon = &layout.bind<engine::TextureSprite>(sprite);
    icon.clear();
    for (int id = 0; id < kAvatars; ++id) icon.push_back(iconName(id));
}

void ChangeAvatar::loadAvatar() {
    const auto& record = BaseHeaderMenu::avatar;
    if (record && !record->isError && record->isAvatarLoaded && record->avatar && avatarIcon) avatarIcon->setTexture(record->avatar);
}

// With 70 names, ids -1 and 70 both give entry 0. Before bind the list is empty, and the static
// string gives the returned reference something lasting to refer to.
const std::string& ChangeAvatar::pictureFor(int id) const {
    static const std::string none;
    if (icon.empty()) return none;
    return icon[id >= 0 && id < static_cast<int>(icon.size()) ? static_cast<std::size_t>(id) : 0];
}

void ChangeAvatar::start() { ProfileManager::init(); }

void ChangeAvatar::update() {
    if (!avatarIcon || !ProfileManager::userProfile) return;
    const std::string& picture = pictureFor(ProfileManager::userProfile->AvatarID());
    // loadAvatar does not write shown_, so a picture it sets after this step stays until the
    // stored id changes.
    if (picture == shown_ || picture.empty()) return;
    shown_ = picture;
    avatarIcon->setTexture(picture);
}

} // namespace vantorel
