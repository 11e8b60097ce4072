/*
 * Paints a picture found by name in an atlas, cut to a fill fraction that can also be driven
 * through the property name "fillAmount".
 */
#include "engine/ui/atlas_sprite.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/log.hpp"
#include "engine/ui/ui_resources.hpp"

namespace engine {

AtlasSprite::AtlasSprite(std::string name) : Control(ControlKind::AtlasSprite, std::move(name)) {}

void AtlasSprite::setSprite(std::string_view spriteName, std::string_view atlas) {
    if (auto s = UiResources::sprite(atlas, spriteName)) {
        image_ = std::move(*s);
        return;
    }
    Log::error("AtlasSprite \"" + name() + "\": no sprite \"" + std::string(spriteName) + "\" in atlas \"" +
               std::string(atlas) + "\"");
    // The old picture is dropped, but the requested name is kept so spriteName() and text() still
    // report it.
    image_ = UiImage{};
    image_.name = std::string(spriteName);
}

void AtlasSprite::setFillAmount(float amount) {
    // std::clamp passes NaN through, because its comparisons are false, so NaN becomes 0 first.
    fillAmount_ = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
}

bool AtlasSprite::setFloat(std::string_view p, float v) {
    if (p == "fillAmount") {
        setFillAmount(v);
        return true;
    }
    return Control::setFloat(p, v);
}

std::optional<float> AtlasSprite::getFloat(std::string_view p) const {
    if (p == "fillAmount") return fillAmount_;
    return Control::getFloat(p);
}

void AtlasSprite::paint(const Rect& frame) const { image_.draw(frame, drawColor(), fillAmount_, direction_, invert_); }

} // namespace engine
