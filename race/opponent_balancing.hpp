#pragma once

namespace vantorel {

// What one balancing check does to one opponent: nothing, reset its top speed, or scale its
// initial top speed by `factor` (a random draw in [low, high] for the last slot).
struct SpeedRule {
    enum Kind { KEEP, RESET, SCALE };
    Kind kind = KEEP;
    float low = 1.0f;
    float high = 1.0f;
    bool isToSlow = false;
};

// The bands by gap g (the opponent's remaining distance minus the player's; below 0 ahead).
class OpponentBalancing {
public:
    // Slots 4 to n-2.
    static SpeedRule groupA(float gap);
    // Slots 2 and 3.
    static SpeedRule groupB(float gap);
    // The last slot, n-1.
    static SpeedRule lastSlot(float gap);
    // Which rule a slot takes with n cars: 'A', 'B', 'L' (last) or 0 (none). Each slot takes one.
    static char groupOf(int slot, int numberPlayers);
};

} // namespace vantorel
