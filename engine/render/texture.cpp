/*
 * Makes textures either from pixels at hand or from a drawing callback kept until the pixels, or a
 * size not promised beforehand, are asked for. While that callback is set, one white pixel stands
 * in; drawNow() puts the result in its place and setImage() drops the callback. Ids come from one
 * counter shared by the textures.
 */
#include "engine/render/texture.hpp"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <utility>

#include "engine/core/log.hpp"

namespace engine {

// Counts up before returning, so the first id is 1, and the atomic keeps ids distinct across
// threads.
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

std::shared_ptr<Texture> Texture::drawnOnUse(std::function<Image()> draw, std::string name) {
    // One white pixel stands in until the picture is drawn.
    auto texture = create(Image(1, 1, {255, 255, 255, 255}), std::move(name));
    texture->draw_ = std::move(draw);
    return texture;
}

std::shared_ptr<Texture> Texture::drawnOnUse(int width, int height, std::function<Image()> draw, std::string name) {
    auto texture = drawnOnUse(std::move(draw), std::move(name));
    // width() and height() answer with these while the drawing is pending; 0 or less counts as no
    // promise and makes them draw.
    texture->promisedWidth_ = width;
    texture->promisedHeight_ = height;
    return texture;
}

void Texture::drawNow() const {
    // The callback is taken out before it runs, so it runs once, and a call to image() from inside
    // it gets the white pixel instead of recursing.
    Image image = std::exchange(draw_, nullptr)();
    if (image.empty()) {
        Log::warning("Texture '" + name_ + "': empty picture, using one white pixel");
        return;
    }
    if (promisedWidth_ > 0 && (image.width() != promisedWidth_ || image.height() != promisedHeight_))
        Log::warning("Texture '" + name_ + "': drawn " + std::to_string(image.width()) + " x " + std::to_string(image.height()) +
                     ", not the " + std::to_string(promisedWidth_) + " x " + std::to_string(promisedHeight_) + " promised");
    image_ = std::move(image);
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

const std::shared_ptr<Texture>& Texture::softDot() {
    static const std::shared_ptr<Texture> texture = [] {
        constexpr int n = 64;
        Image img(n, n);
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                const float dx = (x + 0.5f) / n * 2.0f - 1.0f, dy = (y + 0.5f) / n * 2.0f - 1.0f;
                const float d = std::min(std::sqrt(dx * dx + dy * dy), 1.0f);
                // Squared falloff from the centre: halfway out d is 0.5, a is 0.25 and the stored
                // alpha 63; at d = 1, which also covers the corners, it is 0.
                const float a = (1.0f - d) * (1.0f - d);
                img.setPixel(x, y, {255, 255, 255, static_cast<std::uint8_t>(std::clamp(a, 0.0f, 1.0f) * 255.0f)});
            }
        return create(std::move(img), "SoftDot");
    }();
    return texture;
}

void Texture::setImage(Image image) {
    if (image.empty()) {
        Log::warning("Texture '" + name_ + "': ignoring an empty picture");
        return;
    }
    // A pending drawing must go, or the next image() would run it and overwrite this picture.
    draw_ = nullptr;
    promisedWidth_ = promisedHeight_ = 0;
    image_ = std::move(image);
    ++revision_;
}

} // namespace engine
