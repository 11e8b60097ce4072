#pragma once

#include <glm/vec4.hpp>

#include "engine/core/ref.hpp"
#include "engine/render/rect.hpp"
#include "hud/base_menu.hpp"

namespace engine {
class GameObject;
}

namespace vantorel {

// The minimap in the upper-left corner: the track's top-down picture scrolling under a fixed
// player marker, a marker per opponent and a blinking one for the police car.
class MinimapRenderer : public BaseMenu {
public:
    MinimapRenderer(MenuRenderer* menuRenderer, Game* game);

    void render() override;

    engine::Rect playerPos{75, 105, 12, 12};
    engine::Rect enemyPos{0, 0, 8, 8};
    engine::Rect policePos{0, 0, 12, 12};
    engine::Rect minimapBackgroundPos;
    engine::Rect miniMapClipSize{30, 50, 90, 110};
    engine::Rect miniMapPos;
    float deltaX = 45.0f, deltaY = 55.0f;
    int i = 0;
    engine::Ref<engine::GameObject> player;
    float widthRate = 0.0f, heightRate = 0.0f;
    float lastTransparent = 0.0f;
    glm::vec4 nitroColor{1.0f};
};

} // namespace vantorel
