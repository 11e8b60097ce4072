/*
 * Keeps one process-wide table of UI pictures, atlases and the layout folder behind static
 * functions. Start-up code registers entries, and lookups later hand back copies of images or
 * shared pointers to atlases. A lookup that finds nothing returns an empty optional or null.
 */
#include "engine/ui/ui_resources.hpp"

#include "engine/core/asset_folder.hpp"

#include <map>
#include <vector>

namespace engine {

namespace {

struct Registry {
    // The transparent comparator lets find() take a string_view without building a std::string.
    std::map<std::string, UiImage, std::less<>> textures;
    std::vector<std::shared_ptr<UiAtlas>> atlases;
    std::string layoutDirectory;
};

Registry& registry() {
    static Registry r;
    return r;
}

} // namespace

void UiResources::addTexture(std::string name, std::shared_ptr<Texture> texture, const RectOffset& border) {
    UiImage image;
    image.texture = std::move(texture);
    image.border = border;
    // The name is copied here because the next line moves it into the map key; registering the
    // same name again replaces the image.
    image.name = name;
    registry().textures[std::move(name)] = std::move(image);
}

void UiResources::addAtlas(std::shared_ptr<UiAtlas> atlas) {
    auto& list = registry().atlases;
    for (auto& a : list)
        if (a->name() == atlas->name()) {
            // Replacing in place keeps the atlas's position, which decides who wins in sprite()
            // when no atlas name is given.
            a = std::move(atlas);
            return;
        }
    list.push_back(std::move(atlas));
}

std::optional<UiImage> UiResources::texture(std::string_view name) {
    const auto& t = registry().textures;
    const auto it = t.find(name);
    if (it == t.end()) return std::nullopt;
    return it->second;
}

std::shared_ptr<UiAtlas> UiResources::atlas(std::string_view name) {
    for (const auto& a : registry().atlases)
        if (a->name() == name) return a;
    return nullptr;
}

std::optional<UiImage> UiResources::sprite(std::string_view atlasName, std::string_view spriteName) {
    for (const auto& a : registry().atlases)
        if (atlasName.empty() || a->name() == atlasName)
            if (auto s = a->sprite(spriteName)) return s;
    return std::nullopt;
}

std::string UiResources::layoutDirectory() {
    const Registry& r = registry();
    if (!r.layoutDirectory.empty()) return r.layoutDirectory;
    return AssetFolder::path("ui").string();
}

void UiResources::setLayoutDirectory(std::string directory) { registry().layoutDirectory = std::move(directory); }

// Also drops a folder set earlier, so layoutDirectory() falls back to the asset folder.
void UiResources::clearForTests() { registry() = Registry{}; }

} // namespace engine
