#pragma once

#include <string>

namespace vantorel {

// Draws the pictures of the player screens (achievements, player card, avatar and nation
// choosers, ranking, lobbies, offers) once per process and registers them with the UI
// resources; later calls only register again what a test cleared. Includes the menu art.
void registerPlayerArt();

// Texture names: avatar id 0 to 69, nation id 0 to 85, achievement counter kind 0 to 10, shop
// index 0 to 14.
std::string avatarTextureName(int id);
std::string flagTextureName(int nation);
std::string achievementIconName(int kind);
std::string carNameTextureName(int shopIndex);

} // namespace vantorel
