#pragma once

#include <limits>

namespace vantorel {

// Adds to money, cash or score in 64 bits and clamps to the int range, so a damaged or very
// large stored value never wraps to the other sign. A negative delta is a charge.
constexpr int addMoneyClamped(int current, long long delta) {
    constexpr long long kMax = std::numeric_limits<int>::max();
    constexpr long long kMin = std::numeric_limits<int>::min();
    // Compared before adding, so even a delta near the long long limits cannot overflow.
    if (delta > kMax - current) return static_cast<int>(kMax);
    if (delta < kMin - current) return static_cast<int>(kMin);
    return static_cast<int>(current + delta);
}

} // namespace vantorel
