/*
 * Seeds a pose for each player from the map's spawn points, then after each update refreshes the
 * main player's CarInfo and ends a running race once that car's remaining distance drops below
 * zero.
 */
#include "data/game_data.hpp"
#include "race/base_car_manager.hpp"
#include "race/game.hpp"
#include "race/track/map.hpp"

namespace vantorel {

MultiplayerCarManager::MultiplayerCarManager(Game* game) : BaseCarManager(game) {
    const auto n = player.size();
    position.assign(n, glm::vec3{0.0f});
    rotation.assign(n, glm::quat{1.0f, 0.0f, 0.0f, 0.0f});
    lastReceivePostion.assign(n, 0.0f);
    for (std::size_t i = 0; i < n; ++i)
        if (game && game->map && i < game->map->spawnPointsList.size() && game->map->spawnPointsList[i]) {
            position[i] = game->map->spawnPointsList[i]->position();
            rotation[i] = game->map->spawnPointsList[i]->rotation();
        }
}

bool MultiplayerCarManager::isHasID(int id) const {
    for (const auto& row : orderInfo)
        if (row && row->id == id) return true;
    return false;
}

void MultiplayerCarManager::postUpdate() {
    if (mainPlayerID < 0 || mainPlayerID >= static_cast<int>(carInfo.size())) return;
    CarInfo* mine = carInfo[static_cast<std::size_t>(mainPlayerID)].get();
    // Runs before the state check, so the main player's row is refreshed outside RUNNING too.
    if (mine) mine->Update();
    if (Game::gameState != Game::GAME_STATE::RUNNING) return;
    for (const auto& info : carInfo) {
        // A car already listed in orderInfo is skipped, so it cannot trigger the finish a second
        // time.
        if (!info || isHasID(info->id)) continue;
        if (info->remainingDistance < 0.0f && info->id == mainPlayerID) {
            GameData::rank = getOrder(mainPlayerID);
            if (game) game->preGameOver();
        }
    }
}

} // namespace vantorel
