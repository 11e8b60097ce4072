#pragma once

namespace vantorel {

// The screens about the player and the other players: achievements, the player card, the
// avatar and nation choosers, the ranking, the multiplayer lobbies and the car offers.
void registerPlayerScenes();

} // namespace vantorel
