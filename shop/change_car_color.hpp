#pragma once

#include <array>

#include <glm/vec4.hpp>

#include "engine/core/component.hpp"
#include "shop/shop_catalog.hpp"

namespace vantorel {

// Paints the player's car of a race in its stored colour when the scene starts. The car gets
// paint materials of its own, so opponents and the police of the same model keep theirs.
class ChangeCarColor : public engine::Component {
public:
    std::array<glm::vec4, ShopCatalog::COLOR_COUNT> colors = ShopCatalog::palette();

    void start() override;
    // Gives one car its own paint on its three levels of detail, in the selected car's colour.
    void paint(engine::GameObject& car) const;
};

} // namespace vantorel
