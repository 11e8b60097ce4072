#pragma once

namespace engine {
class GameObject;
}

namespace vantorel {

class Game;
class MenuRenderer;

// Attaches the race HUD to the race driver's object with the HUD's art and the track's minimap
// picture, and hands it to the driver.
MenuRenderer* buildRaceHud(engine::GameObject* owner, Game* game);

} // namespace vantorel
