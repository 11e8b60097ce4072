#pragma once

namespace vantorel {

inline constexpr int POWER_UP_RANKS = 5;

// The rank's entry of a power-up table; 0 for a rank outside 0 to 4.
inline float rankValue(const float (&table)[POWER_UP_RANKS], int rank) {
    return rank >= 0 && rank < POWER_UP_RANKS ? table[rank] : 0.0f;
}

} // namespace vantorel
