#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.hpp"

namespace engine {
class TextureSprite;
class UiLayout;
} // namespace engine

namespace vantorel {

// The avatar badge: draws the player's avatar into a texture sprite every frame.
class ChangeAvatar : public engine::Component {
public:
    static constexpr int kAvatars = 70;

    engine::TextureSprite* avatarIcon = nullptr;
    // Texture names by avatar id.
    std::vector<std::string> icon;

    // Avatar id to texture name; the screens that show avatars share it.
    static std::string iconName(int id);

    void bind(engine::UiLayout& layout, std::string_view sprite);
    // Shows the social-network picture when one has been loaded (nothing loads one).
    void loadAvatar();

    void start() override;
    void update() override;

    // The picture of a stored id; one outside the list shows avatar 0.
    const std::string& pictureFor(int id) const;

private:
    std::string shown_;
};

} // namespace vantorel
