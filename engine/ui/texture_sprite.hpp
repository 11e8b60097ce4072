#pragma once

#include <memory>
#include <string_view>

#include "engine/ui/control.hpp"
#include "engine/ui/ui_image.hpp"

namespace engine {

// A whole texture stretched over the control, tinted by its colour.
class TextureSprite : public Control {
public:
    static constexpr ControlKind kKind = ControlKind::TextureSprite;
    explicit TextureSprite(std::string name = "Texture");

    const std::shared_ptr<Texture>& texture() const { return image_.texture; }
    void setTexture(std::shared_ptr<Texture> texture);
    // A registered texture by name; an unknown name is logged and draws nothing.
    void setTexture(std::string_view name);

    std::string text() const override { return image_.name; }
    void paint(const Rect& frame) const override;

private:
    UiImage image_;
};

} // namespace engine
