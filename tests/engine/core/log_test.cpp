/*
 * Checks that log messages come out as one line with control characters spelled out, and that
 * echoed values are cut by characters, not bytes.
 */
#include "engine/core/log.hpp"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Log, ControlCharactersAndBadBytesNeverReachTheTerminalRaw) {
    // The split in "\x9B" "31m" is needed: a hex escape takes all hex digits after it and would
    // swallow the 31.
    const struct {
        std::string message, line;
    } cases[] = {
        {"name \x1b]0;owned\x07 end", "name \\x1b]0;owned\\x07 end"},
        {"two\nlines\r\tand\x7f", "two\\nlines\\r\\tand\\x7f"},
        {"c1 \xC2\x9B" "31m", "c1 \\u009b31m"},
        {"bad \xFF", "bad \xEF\xBF\xBD"},
        {"Zo\xC3\xAB \xC2\xA0 fine", "Zo\xC3\xAB \xC2\xA0 fine"},
    };
    for (const auto& c : cases) {
        LogCapture log;
        Log::error(c.message);
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.lines()[0], c.line);
    }
}

TEST(Log, AnEchoedValueIsCutTo200CharactersWithItsLength) {
    EXPECT_EQ(Log::quoted("Ace"), "\"Ace\"");
    const std::string name(200, 'x');
    EXPECT_EQ(Log::quoted(name), "\"" + name + "\"");
    std::string big;
    for (int i = 0; i < 300; ++i) big += "\xC3\xA9";
    std::string cut;
    for (int i = 0; i < 200; ++i) cut += "\xC3\xA9";
    // Each character here takes two bytes, so 300 are 600 bytes and the cut falls after byte 400.
    EXPECT_EQ(Log::quoted(big), "\"" + cut + "...\" (300 characters)");
    EXPECT_EQ(Log::echoed(big), cut + "... (300 characters)");
    EXPECT_EQ(Log::echoed("{}"), "{}");
}

} // namespace
} // namespace engine
