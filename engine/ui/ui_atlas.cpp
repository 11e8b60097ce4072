/*
 * Stores sprite areas by name and builds a ready image from the shared texture on request.
 */
#include "engine/ui/ui_atlas.hpp"

namespace engine {

UiAtlas::UiAtlas(std::string name, std::shared_ptr<Texture> texture) : name_(std::move(name)), texture_(std::move(texture)) {}

void UiAtlas::addSprite(std::string name, const Rect& pixels, const RectOffset& border) {
    // Adding a name again replaces its area and border.
    sprites_[std::move(name)] = {pixels, border};
}

bool UiAtlas::hasSprite(std::string_view name) const { return sprites_.find(name) != sprites_.end(); }

std::optional<UiImage> UiAtlas::sprite(std::string_view name) const {
    const auto it = sprites_.find(name);
    if (it == sprites_.end()) return std::nullopt;
    UiImage image;
    // The image shares ownership of the texture, so it stays valid after the atlas is gone.
    image.texture = texture_;
    image.pixels = it->second.first;
    image.border = it->second.second;
    image.name = it->first;
    return image;
}

} // namespace engine
