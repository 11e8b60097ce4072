/*
 * Scrolls the track's picture under a fixed player marker, turning world x and z into picture
 * pixels with two rates worked out once in the constructor. render() places the picture from the
 * player's position first, because the opponents and the police are then placed relative to the
 * picture. The picture and those markers are clipped by a group, while the background and the
 * player's marker are drawn outside it.
 */
#include "hud/minimap_renderer.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/time.hpp"
#include "engine/gui/gui.hpp"
#include "hud/hud_access.hpp"
#include "hud/hud_colors.hpp"
#include "hud/menu_renderer.hpp"
#include "race/base_car_manager.hpp"
#include "race/game.hpp"
#include "race/track/map.hpp"

namespace vantorel {

using engine::Gui;

MinimapRenderer::MinimapRenderer(MenuRenderer* menu, Game* game) : BaseMenu(menu, game) {
    const auto& background = menu->minimapBackground;
    minimapBackgroundPos = {1, 33, background ? static_cast<float>(background->width()) : 0.0f,
                            background ? static_cast<float>(background->height()) : 0.0f};
    const auto& map = menu->miniMap;
    miniMapPos = {0, 0, map ? static_cast<float>(map->width()) : 0.0f, map ? static_cast<float>(map->height()) : 0.0f};
    // The rates take the track to run from the world origin to worldEnd: a picture 500 wide over
    // an extent of 1000 gives 0.5 pixels per world unit.
    const engine::Transform* end = game && game->map ? game->map->worldEnd : nullptr;
    const glm::vec3 extent = end ? end->position() : glm::vec3(0.0f);
    if (extent.x > 0.0f && extent.z > 0.0f) {
        widthRate = miniMapPos.width / extent.x;
        heightRate = miniMapPos.height / extent.z;
    } else {
        // The rates divide by the extent: without one the map stays put under the marker.
        engine::Log::error("Minimap: the map's world end is missing or not at positive x and z");
    }
}

void MinimapRenderer::render() {
    BaseCarManager* manager = HudAccess::carManager(game);
    if (!manager) return;
    // The pass that looks the player up draws nothing; as long as none is found, the next pass
    // tries again.
    if (!player) {
        player = manager->getPlayer();
        return;
    }
    Gui::drawTexture(minimapBackgroundPos, menuRenderer->minimapBackground);

    const glm::vec3 p = player->transform().position();
    const float mapHeight = miniMapPos.height;
    // This puts the player's world point at 45 + 6 = 51, 55 + 6 = 61 inside the group, which
    // starts at 30, 50. That is 81, 111 in the frame, the centre of the 12 x 12 marker at 75, 105.
    // World z grows upwards on the map but GUI y grows downwards, hence the opposite signs.
    miniMapPos.x = deltaX - p.x * widthRate + 6.0f;
    miniMapPos.y = deltaY + p.z * heightRate + 6.0f - mapHeight;

    Gui::beginGroup(miniMapClipSize);
    Gui::drawTexture(miniMapPos, menuRenderer->miniMap);
    for (i = 0; i < static_cast<int>(manager->player.size()); ++i) {
        const engine::GameObject* car = manager->player[i];
        if (i == BaseCarManager::mainPlayerID || !car || !car->activeInHierarchy()) continue;
        const glm::vec3 c = car->transform().position();
        // The 4 is half the 8 pixel marker and centres it on the car; the police marker takes 6
        // for its 12 pixels.
        enemyPos.x = miniMapPos.x + c.x * widthRate - 4.0f;
        enemyPos.y = miniMapPos.y + mapHeight - c.z * heightRate - 4.0f;
        Gui::drawTexture(enemyPos, menuRenderer->enemyIndicator);
    }
    if (const engine::GameObject* police = manager->police.get()) {
        const glm::vec3 c = police->transform().position();
        policePos.x = miniMapPos.x + c.x * widthRate - 6.0f;
        policePos.y = miniMapPos.y + mapHeight - c.z * heightRate - 6.0f;
        Gui::setColor({nitroColor.r, nitroColor.g, nitroColor.b, lastTransparent});
        Gui::drawTexture(policePos, menuRenderer->policeIndicator);
        // With one call a frame the marker fades from 1 to 0 in half a second, then jumps back to
        // full.
        lastTransparent -= 2.0f * engine::Time::deltaTime();
        if (lastTransparent < 0.0f) lastTransparent = 1.0f;
        // The colour is shared GUI state, so the faded alpha would otherwise carry over to the
        // player's marker.
        Gui::setColor(HudColors::white);
    }
    Gui::endGroup();
    Gui::drawTexture(playerPos, menuRenderer->playerIndicator);
}

} // namespace vantorel
