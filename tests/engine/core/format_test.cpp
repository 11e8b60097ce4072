/*
 * Pins how numbers are turned into text and read back, independent of the system locale. Writers
 * cover grouping, fixed decimals, padding and float text; parsers give no value when the text does
 * not fit.
 */
#include <gtest/gtest.h>

#include "engine/core/format.hpp"

using engine::Format;

TEST(FormatTest, GroupedIntegers) {
    EXPECT_EQ(Format::grouped(std::int64_t{0}), "0");
    EXPECT_EQ(Format::grouped(std::int64_t{999}), "999");
    EXPECT_EQ(Format::grouped(std::int64_t{1000}), "1,000");
    EXPECT_EQ(Format::grouped(std::int64_t{1234567}), "1,234,567");
    EXPECT_EQ(Format::grouped(std::int64_t{-1234}), "-1,234");
    EXPECT_EQ(Format::grouped(2500.5), "2,501");
}

TEST(FormatTest, FixedRoundsHalfAwayFromZeroOnTheDecimalForm) {
    struct Case { float value; int decimals; const char* expected; };
    // Rounding works on the short decimal form, not the stored bits: 1.005f is held slightly below
    // 1.005 but still gives 1.01. A negative value that rounds to zero loses its sign, and 99.996
    // carries into a new digit.
    const Case cases[] = {{2.675f, 2, "2.68"}, {0.125f, 2, "0.13"}, {1.005f, 2, "1.01"}, {-2.5f, 0, "-3"},
                          {2.5f, 0, "3"},      {0.0f, 2, "0.00"},   {-0.001f, 2, "0.00"}, {99.996f, 2, "100.00"},
                          {123.4f, 1, "123.4"}};
    for (const auto& c : cases) EXPECT_EQ(Format::fixed(c.value, c.decimals), c.expected) << c.value;
    EXPECT_EQ(Format::padded(std::int64_t{5}, 2), "05");
    EXPECT_EQ(Format::padded(std::int64_t{5}, 3), "005");
    EXPECT_EQ(Format::padded(std::int64_t{1234}, 2), "1234");
    // A float is rounded to a whole number before padding, so 4.5 becomes 5 and then 05.
    EXPECT_EQ(Format::padded(4.5f, 2), "05");
}

TEST(FormatTest, FloatTextIsLocaleFreeAndReadsBack) {
    EXPECT_EQ(Format::general(75.5f), "75.5");
    EXPECT_EQ(Format::general(100.0f), "100");
    EXPECT_EQ(Format::general(0.1f), "0.1");
    EXPECT_EQ(Format::general(1.0f / 3.0f), "0.3333333");
    // general keeps seven significant digits, so this value reads back below as 12345680, not
    // 12345678.
    EXPECT_EQ(Format::general(12345678.0f), "1.234568E+07");
    EXPECT_EQ(Format::shortest(0.1f), "0.1");
    EXPECT_EQ(*Format::parseFloat("75.5"), 75.5f);
    EXPECT_EQ(*Format::parseFloat("1.234568E+07"), 12345680.0f);
    EXPECT_FALSE(Format::parseFloat("75,5"));
    EXPECT_FALSE(Format::parseFloat(""));
}

TEST(FormatTest, IntegerParsingIsWholeText) {
    EXPECT_EQ(Format::parseInt("42"), 42);
    // Surrounding spaces and a leading plus are accepted, but trailing letters fail the whole
    // text.
    EXPECT_EQ(Format::parseInt(" -7 "), -7);
    EXPECT_EQ(Format::parseInt("+3"), 3);
    EXPECT_FALSE(Format::parseInt("12abc"));
    EXPECT_FALSE(Format::parseInt(""));
    // Too large for 32 bits, so there is no value instead of a wrapped one; the 64-bit parser
    // takes it.
    EXPECT_FALSE(Format::parseInt("99999999999"));
    EXPECT_EQ(Format::parseInt64("99999999999"), 99999999999LL);
}
