#include "engine/render/texture.hpp"

#include <atomic>

#include "engine/core/log.hpp"

namespace engine {

static std::uint64_t nextTextureId() {
    static std::atomic<std::uint64_t> counter{0};
    return ++counter;
}

Texture::Texture(Image image, std::string name) : name_(std::move(name)), image_(std::move(image)), id_(nextTextureId()) {
    if (image_.empty()) {
        Log::warning("Texture '" + name_ + "': empty picture, using one white pixel");
        image_ = Image(1, 1, {255, 255, 255, 255});
    }
}

std::shared_ptr<Texture> Texture::create(Image image, std::string name) {
    return std::make_shared<Texture>(std::move(image), std::move(name));
}

std::shared_ptr<Texture> Texture::loadPng(const std::string& path) {
    auto image = Image::loadPng(path);
    if (!image) return nullptr;
    return create(std::move(*image), path);
}

const std::shared_ptr<Texture>& Texture::white() {
    static const std::shared_ptr<Texture> texture = create(Image(1, 1, {255, 255, 255, 255}), "White");
    return texture;
}

void Texture::setImage(Image image) {
    if (image.empty()) {
        Log::warning("Texture '" + name_ + "': ignoring an empty picture");
        return;
    }
    image_ = std::move(image);
    ++revision_;
}

} // namespace engine
