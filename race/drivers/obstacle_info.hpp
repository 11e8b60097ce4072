#pragma once

#include <array>

namespace vantorel {

// What the three avoidance rays of a computer driver met: per slot (0 left, 1 straight,
// 2 right) the hit distance of a car on the player or opponent layer, else 0.
class ObstacleInfo {
public:
    // Note the order differs from the slots: the straight ray is slot 1 but STRAIGHT is 2.
    enum ObstacleAvoidance { LEFT = 0, RIGHT = 1, STRAIGHT = 2 };

    static constexpr int PLAYER_CAR_LAYER = 11;
    static constexpr int ENEMY_CAR_LAYER = 12;

    std::array<float, 3> obstacles{0.0f, 0.0f, 0.0f};

    void calculateAvoidancePriority(int layer, float distance, ObstacleAvoidance obstacleAvoidance);
    ObstacleAvoidance getAvoidanceDirection() const;
};

} // namespace vantorel
