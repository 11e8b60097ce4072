#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

namespace engine {

// An RGBA8 picture in memory, rows from the top.
class Image {
public:
    Image() = default;
    Image(int width, int height, const glm::u8vec4& fill = {0, 0, 0, 0});

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ <= 0 || height_ <= 0; }

    glm::u8vec4 pixel(int x, int y) const;
    void setPixel(int x, int y, const glm::u8vec4& colour);
    void fill(const glm::u8vec4& colour);

    std::uint8_t* data() { return pixels_.data(); }
    const std::uint8_t* data() const { return pixels_.data(); }
    std::size_t byteSize() const { return pixels_.size(); }

    // Rows from the bottom (as OpenGL reads them) become rows from the top.
    void flipVertically();

    // PNG through stb; a failure is logged and yields nothing / false.
    static std::optional<Image> loadPng(const std::string& path);
    static std::optional<Image> decodePng(const std::uint8_t* bytes, std::size_t size);
    bool savePng(const std::string& path) const;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> pixels_;
};

} // namespace engine
