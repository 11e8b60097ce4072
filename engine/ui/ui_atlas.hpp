/*
 * Declares a named texture with a table of pixel areas and borders, from which images are handed
 * out by value.
 */
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/ui/ui_image.hpp"

namespace engine {

// One texture holding many named sprites.
class UiAtlas {
public:
    UiAtlas(std::string name, std::shared_ptr<Texture> texture);

    const std::string& name() const { return name_; }
    const std::shared_ptr<Texture>& texture() const { return texture_; }
    void addSprite(std::string name, const Rect& pixels, const RectOffset& border = {});
    bool hasSprite(std::string_view name) const;
    // nullopt for an unknown name.
    std::optional<UiImage> sprite(std::string_view name) const;

private:
    std::string name_;
    std::shared_ptr<Texture> texture_;
    // The transparent comparison lets a string_view be looked up without building a std::string.
    std::map<std::string, std::pair<Rect, RectOffset>, std::less<>> sprites_;
};

} // namespace engine
