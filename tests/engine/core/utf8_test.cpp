/*
 * Checks the validation, repair, cutting and counting of UTF-8 text against small hand-made
 * samples. Each sample in the table goes through isValid() and repaired(), and the repaired text
 * is validated again. Valid text must come back unchanged.
 */
#include "engine/core/utf8.hpp"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Takes three bytes for each bad byte, so a repaired text grows: "Ace" with two bad bytes goes
// from 5 bytes to 9.
const std::string kReplacement = "\xEF\xBF\xBD";

TEST(Utf8, BadSequencesAreRefusedAndEachBadByteIsReplaced) {
    const struct {
        // Built from a literal, which ends at its first zero byte, so a sample cannot contain one
        // this way.
        std::string text;
        bool valid;
        std::string repaired;
    } cases[] = {
        {"", true, ""},
        {"Zo\xC3\xAB \xE6\x97\xA5 \xF0\x9F\x8F\x8E", true, "Zo\xC3\xAB \xE6\x97\xA5 \xF0\x9F\x8F\x8E"},
        {"Ace\xFF\xFE", false, "Ace" + kReplacement + kReplacement},
        {"\xC0\x80", false, kReplacement + kReplacement},                    // overlong NUL
        {"\xE0\x80\xAF", false, kReplacement + kReplacement + kReplacement}, // overlong '/'
        {"\xED\xA0\x80", false, kReplacement + kReplacement + kReplacement}, // a surrogate
        {"\xF4\x90\x80\x80", false, kReplacement + kReplacement + kReplacement + kReplacement}, // above U+10FFFF
        {"ab\xE6\x97", false, "ab" + kReplacement + kReplacement},          // cut short
        {"\x80x", false, kReplacement + "x"},                                // a stray continuation
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Utf8::isValid(c.text), c.valid) << c.text;
        EXPECT_EQ(Utf8::repaired(c.text), c.repaired) << c.text;
        EXPECT_TRUE(Utf8::isValid(Utf8::repaired(c.text))) << c.text;
    }
}

TEST(Utf8, CutKeepsWholeCharacters) {
    // The limit counts characters, not bytes: two characters are kept here, which take three
    // bytes.
    EXPECT_EQ(Utf8::cut("\xC3\xA9t\xC3\xA9", 2), "\xC3\xA9t");
    EXPECT_EQ(Utf8::cut("short", 20), "short");
    EXPECT_EQ(Utf8::characters("\xE6\x97\xA5\xE6\x9C\xAC"), 2u);
    EXPECT_EQ(Utf8::characters(std::string(1 << 20, 'x')), 1u << 20);
}

} // namespace
} // namespace engine
