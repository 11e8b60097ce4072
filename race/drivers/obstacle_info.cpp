#include "race/drivers/obstacle_info.hpp"

namespace vantorel {

void ObstacleInfo::calculateAvoidancePriority(int layer, float distance, ObstacleAvoidance obstacleAvoidance) {
    int slot = 1;
    if (obstacleAvoidance == LEFT) slot = 0;
    else if (obstacleAvoidance == RIGHT) slot = 2;
    obstacles[slot] = layer == PLAYER_CAR_LAYER || layer == ENEMY_CAR_LAYER ? distance : 0.0f;
}

ObstacleInfo::ObstacleAvoidance ObstacleInfo::getAvoidanceDirection() const {
    bool any = false;
    for (float o : obstacles) any = any || o > 0.0f;
    if (!any) return STRAIGHT;
    // A free ray reads 0 and beats every hit; ties go to the lower slot.
    int best = 0;
    for (int i = 1; i < 3; ++i)
        if (obstacles[i] < obstacles[best]) best = i;
    static constexpr ObstacleAvoidance bySlot[3] = {LEFT, STRAIGHT, RIGHT};
    return bySlot[best];
}

} // namespace vantorel
