/*
 * Switches check points and finish letters on and off by game mode and race progress. The lists
 * may hold null entries, which are skipped.
 */
#include "race/track/map.hpp"

#include "data/game_data.hpp"
#include "race/track/finish_text_controller.hpp"

namespace vantorel {

void Map::start() {
    if (GameData::selectedMode != GameData::CHECK_POINT)
        for (engine::GameObject* c : checkPointList)
            if (c) c->setActive(false);
    for (FinishTextController* letter : finishTextController)
        if (letter) letter->gameObject().setActive(false);
}

void Map::resetCheckPoint() {
    if (GameData::selectedMode != GameData::CHECK_POINT) return;
    for (engine::GameObject* c : checkPointList)
        if (c) c->setActive(true);
}

void Map::activateFinishText() {
    // The flag is not reset in this class, so repeated calls do not show again a letter that was
    // hidden since.
    if (isActivate) return;
    isActivate = true;
    for (FinishTextController* letter : finishTextController)
        if (letter) letter->gameObject().setActive(true);
}

} // namespace vantorel
