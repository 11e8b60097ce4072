#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/render/device_resource.hpp"
#include "engine/render/image.hpp"

namespace engine {

enum class FilterMode { Point, Bilinear };
enum class WrapMode { Clamp, Repeat };

// A picture for drawing. Made from an image in memory or a PNG file; changes to the pixels
// reach the device on the next draw after apply().
class Texture {
public:
    explicit Texture(Image image, std::string name = "Texture");

    static std::shared_ptr<Texture> create(Image image, std::string name = "Texture");
    // A picture drawn the first time its pixels or size are asked for: a run that never draws
    // (the null renderer) never pays for it.
    static std::shared_ptr<Texture> drawnOnUse(std::function<Image()> draw, std::string name = "Texture");
    // The same, of a size known beforehand: measuring it draws nothing (a drawing that breaks
    // the promise is logged, and its own size holds from then on).
    static std::shared_ptr<Texture> drawnOnUse(int width, int height, std::function<Image()> draw, std::string name);
    // A missing or broken file is logged and gives nullptr.
    static std::shared_ptr<Texture> loadPng(const std::string& path);
    // One white pixel: what untextured draws sample.
    static const std::shared_ptr<Texture>& white();
    // A white dot fading to transparent at its rim (particles, blob shadows).
    static const std::shared_ptr<Texture>& softDot();

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    int width() const { return draw_ && promisedWidth_ > 0 ? promisedWidth_ : image().width(); }
    int height() const { return draw_ && promisedHeight_ > 0 ? promisedHeight_ : image().height(); }
    std::uint64_t id() const { return id_; }

    const Image& image() const {
        if (draw_) drawNow();
        return image_;
    }
    // Edit the pixels, then apply() to upload them.
    Image& pixels() {
        if (draw_) drawNow();
        return image_;
    }
    void setImage(Image image);
    void apply() { ++revision_; }
    std::uint64_t revision() const { return revision_; }

    FilterMode filterMode() const { return filter_; }
    void setFilterMode(FilterMode mode) { filter_ = mode; ++revision_; }
    WrapMode wrapMode() const { return wrap_; }
    void setWrapMode(WrapMode mode) { wrap_ = mode; ++revision_; }
    bool mipmaps() const { return mipmaps_; }
    void setMipmaps(bool on) { mipmaps_ = on; ++revision_; }

    DeviceSlot& device() const { return device_; }

    // Whether the pixels are there yet (a picture drawn on use that nothing has asked for is not).
    bool drawn() const { return !draw_; }

private:
    void drawNow() const;
    std::string name_;
    mutable Image image_;
    mutable std::function<Image()> draw_;
    int promisedWidth_ = 0, promisedHeight_ = 0;
    std::uint64_t id_;
    std::uint64_t revision_ = 1;
    FilterMode filter_ = FilterMode::Bilinear;
    WrapMode wrap_ = WrapMode::Clamp;
    bool mipmaps_ = false;
    mutable DeviceSlot device_;
};

} // namespace engine
