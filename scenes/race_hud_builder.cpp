/*
 * Adds the race HUD to an object, gives it its art and the track's minimap, and links it with the
 * game in both directions.
 */
#include "scenes/race_hud_builder.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "hud/menu_renderer.hpp"
#include "race/game.hpp"
#include "scenes/hud_art.hpp"
#include "scenes/track_info.hpp"

namespace vantorel {

MenuRenderer* buildRaceHud(engine::GameObject* owner, Game* game) {
    if (!owner) return nullptr;
    MenuRenderer* hud = owner->addComponent<MenuRenderer>();
    HudArt::apply(*hud);
    if (const TrackInfo* track = engine::GameObject::findObjectOfType<TrackInfo>())
        hud->miniMap = track->minimapTexture;
    // A missing picture is only logged, and the HUD is still linked and returned.
    if (!hud->miniMap) engine::Log::warning("Race HUD: the track has no minimap picture");
    hud->game = game;
    if (game) game->menuRenderer = hud;
    return hud;
}

} // namespace vantorel
