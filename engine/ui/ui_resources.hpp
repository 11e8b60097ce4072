#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/ui/ui_atlas.hpp"

namespace engine {

// The pictures layouts name: textures and atlases registered at start-up (procedural art),
// and where layout files are read from.
class UiResources {
public:
    static void addTexture(std::string name, std::shared_ptr<Texture> texture, const RectOffset& border = {});
    static void addAtlas(std::shared_ptr<UiAtlas> atlas);
    static std::optional<UiImage> texture(std::string_view name);
    static std::shared_ptr<UiAtlas> atlas(std::string_view name);
    // A sprite of the named atlas; with an empty atlas name, the first atlas that has it.
    static std::optional<UiImage> sprite(std::string_view atlas, std::string_view sprite);

    // Folder of the layouts ("<dir>/<Scene>.json"): the asset folder's "ui" unless set.
    static std::string layoutDirectory();
    static void setLayoutDirectory(std::string directory);

    static void clearForTests();
};

} // namespace engine
