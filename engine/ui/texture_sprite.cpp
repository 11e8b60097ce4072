/*
 * Keeps one image, filled from a given texture or looked up by name, and draws it over the frame
 * in the control's colour.
 */
#include "engine/ui/texture_sprite.hpp"

#include "engine/core/log.hpp"
#include "engine/ui/ui_resources.hpp"

namespace engine {

TextureSprite::TextureSprite(std::string name) : Control(ControlKind::TextureSprite, std::move(name)) {}

void TextureSprite::setTexture(std::shared_ptr<Texture> texture) {
    image_ = UiImage{};
    // The name is read before the pointer is moved away.
    if (texture) image_.name = texture->name();
    image_.texture = std::move(texture);
}

void TextureSprite::setTexture(std::string_view name) {
    if (auto t = UiResources::texture(name)) {
        image_ = std::move(*t);
        // Without a border the image has no fixed edges and stretches as a whole.
        image_.border = {};
        return;
    }
    Log::error("TextureSprite \"" + this->name() + "\": no texture \"" + std::string(name) + "\"");
    image_ = UiImage{};
    // Keeps the requested name, so text() still reports it.
    image_.name = std::string(name);
}

void TextureSprite::paint(const Rect& frame) const { image_.draw(frame, drawColor()); }

} // namespace engine
