#pragma once

#include <string>
#include <string_view>

#include "engine/ui/control.hpp"
#include "engine/ui/ui_image.hpp"

namespace engine {

// A sprite of an atlas, tinted by its colour, shown in part by its fill amount (0..1).
class AtlasSprite : public Control {
public:
    static constexpr ControlKind kKind = ControlKind::AtlasSprite;
    explicit AtlasSprite(std::string name = "Sprite");

    const std::string& spriteName() const { return image_.name; }
    // Looks the sprite up in the registered atlases; an unknown name is logged and draws nothing.
    void setSprite(std::string_view spriteName, std::string_view atlas = {});
    void setImage(UiImage image) { image_ = std::move(image); }
    const UiImage& image() const { return image_; }

    float fillAmount() const { return fillAmount_; }
    void setFillAmount(float amount); // clamped to 0..1
    FillDirection fillDirection() const { return direction_; }
    void setFillDirection(FillDirection d) { direction_ = d; }
    bool invertFill() const { return invert_; }
    void setInvertFill(bool on) { invert_ = on; }

    std::optional<float> fill() const override { return fillAmount_; }
    std::string text() const override { return image_.name; }
    bool setFloat(std::string_view property, float value) override;
    std::optional<float> getFloat(std::string_view property) const override;
    void paint(const Rect& frame) const override;

private:
    UiImage image_;
    float fillAmount_ = 1.0f;
    FillDirection direction_ = FillDirection::Horizontal;
    bool invert_ = false;
};

} // namespace engine
