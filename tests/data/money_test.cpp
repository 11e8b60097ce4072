#include "data/money.hpp"

#include <climits>

#include <gtest/gtest.h>

namespace vantorel {
namespace {

TEST(AddMoneyClampedTest, AddsInWideArithmeticAndStaysInTheIntRange) {
    struct Case {
        int current;
        long long delta;
        int expected;
    };
    for (Case c : {Case{1000, 500, 1500}, Case{0, 0, 0}, Case{1500, -500, 1000},
                   // Near the top of the range: the sum stops at the limit instead of wrapping.
                   Case{INT_MAX - 500, 500, INT_MAX}, Case{INT_MAX - 499, 500, INT_MAX}, Case{INT_MAX, 1, INT_MAX},
                   Case{INT_MAX, INT_MAX, INT_MAX}, Case{INT_MAX, -1, INT_MAX - 1},
                   // Negative stored values (a damaged store) are added to, not reset.
                   Case{-500, 500, 0}, Case{-1000, 500, -500}, Case{INT_MIN, 500, INT_MIN + 500},
                   Case{INT_MIN, -1, INT_MIN}, Case{INT_MIN + 10, -20, INT_MIN}, Case{INT_MIN, INT_MAX, -1},
                   // Deltas beyond the int range, up to the long long limits.
                   Case{0, 5'000'000'000LL, INT_MAX}, Case{0, -5'000'000'000LL, INT_MIN},
                   Case{INT_MIN, LLONG_MAX, INT_MAX}, Case{INT_MAX, LLONG_MIN, INT_MIN}, Case{-1, LLONG_MIN, INT_MIN}})
        EXPECT_EQ(addMoneyClamped(c.current, c.delta), c.expected) << c.current << " + " << c.delta;
}

} // namespace
} // namespace vantorel
