#pragma once

namespace vantorel {

// Top speed of a computer opponent: from the career level (GameData::level) and the opponent's
// index in the race, or outside the career from the player's selected car.
class EnemySpeedDescription {
public:
    // index: the opponent's race index, 1 to 5. Result in km/h.
    static float getEnemySpeed(int index);
};

} // namespace vantorel
