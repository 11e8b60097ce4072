/*
 * Stores pixels as one tightly packed array of four bytes each, row after row, and moves them to
 * and from files through stb. Both loaders ask stb for four channels and hand its buffer to one
 * helper, which copies it and frees it. Reads and writes of single pixels are bounds-checked,
 * while data() exposes the raw bytes.
 */
#include "engine/render/image.hpp"

#include <algorithm>
#include <cstring>

#include <stb_image.h>
#include <stb_image_write.h>

#include "engine/core/log.hpp"

namespace engine {

// Negative sizes become zero, giving an empty picture. The buffer is sized from the clamped
// members, which works because they are declared before pixels_ and so are initialised first.
Image::Image(int width, int height, const glm::u8vec4& fill)
    : width_(std::max(width, 0)), height_(std::max(height, 0)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4u) {
    this->fill(fill);
}

// Outside the picture this reads transparent black. Inside, pixel (1, 2) of a picture 4 wide
// starts at byte (2 * 4 + 1) * 4 = 36.
glm::u8vec4 Image::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
    const std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4u];
    return {p[0], p[1], p[2], p[3]};
}

void Image::setPixel(int x, int y, const glm::u8vec4& c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4u];
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
    p[3] = c.a;
}

void Image::fill(const glm::u8vec4& c) {
    for (std::size_t i = 0; i + 3 < pixels_.size(); i += 4) {
        pixels_[i] = c.r;
        pixels_[i + 1] = c.g;
        pixels_[i + 2] = c.b;
        pixels_[i + 3] = c.a;
    }
}

void Image::flipVertically() {
    const std::size_t row = static_cast<std::size_t>(width_) * 4u;
    std::vector<std::uint8_t> tmp(row);
    // Stops at half the height, or the rows would be swapped back. With 5 rows, 0 and 1 trade
    // places with 4 and 3, and row 2 stays.
    for (int y = 0; y < height_ / 2; ++y) {
        std::uint8_t* a = &pixels_[static_cast<std::size_t>(y) * row];
        std::uint8_t* b = &pixels_[static_cast<std::size_t>(height_ - 1 - y) * row];
        std::memcpy(tmp.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, tmp.data(), row);
    }
}

// Takes ownership of the stb buffer. It must hold w * h * 4 bytes, since the copy length comes
// from the new image.
static std::optional<Image> fromStb(unsigned char* data, int w, int h) {
    if (!data) return std::nullopt;
    Image image(w, h);
    std::memcpy(image.data(), data, image.byteSize());
    stbi_image_free(data);
    return image;
}

std::optional<Image> Image::loadPng(const std::string& path) {
    int w = 0, h = 0, n = 0;
    unsigned char* data = stbi_load(path.c_str(), &w, &h, &n, 4);
    if (!data) {
        Log::error("Image: cannot read '" + path + "': " + (stbi_failure_reason() ? stbi_failure_reason() : "unknown"));
        return std::nullopt;
    }
    return fromStb(data, w, h);
}

std::optional<Image> Image::decodePng(const std::uint8_t* bytes, std::size_t size) {
    int w = 0, h = 0, n = 0;
    // A null pointer or zero size skips the decoder and takes the same failure path as bad data.
    unsigned char* data = bytes && size > 0
                              ? stbi_load_from_memory(bytes, static_cast<int>(size), &w, &h, &n, 4)
                              : nullptr;
    if (!data) {
        Log::error("Image: cannot decode picture in memory");
        return std::nullopt;
    }
    return fromStb(data, w, h);
}

bool Image::savePng(const std::string& path) const {
    if (empty()) {
        Log::error("Image: refusing to write an empty picture to '" + path + "'");
        return false;
    }
    if (!stbi_write_png(path.c_str(), width_, height_, 4, pixels_.data(), width_ * 4)) {
        Log::error("Image: cannot write '" + path + "'");
        return false;
    }
    return true;
}

} // namespace engine
