#pragma once

#include <climits>

namespace vantorel {

// Adds in 64 bits and clamps to the int range, so a damaged store or a huge reward cannot wrap.
inline int addMoneyClamped(int current, long long delta) {
    const long long sum = static_cast<long long>(current) + delta;
    if (sum > INT_MAX) return INT_MAX;
    if (sum < INT_MIN) return INT_MIN;
    return static_cast<int>(sum);
}

} // namespace vantorel
