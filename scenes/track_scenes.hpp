#pragma once

#include <string>

namespace vantorel {

class Game;

// Registers the eight race scenes ("Map_1_Egypt" ... "Map_8_USA"): each holds its track, the
// race driver with its references, the chase and fly-by cameras, the sound player and the HUD.
void registerTrackScenes();

// Builds one whole race scene of a map ("EGYPT"). Without a valid track the scene keeps only a
// camera and no driver: null is returned.
Game* buildRaceScene(const std::string& mapName);

} // namespace vantorel
