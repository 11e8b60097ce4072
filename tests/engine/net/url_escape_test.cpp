/*
 * Checks percent-escaping one string at a time through a table of cases, then the joining of form
 * fields into a single string. Both compare whole outputs exactly.
 */
#include "engine/net/url_escape.hpp"

#include <gtest/gtest.h>

#include "engine/net/http_client.hpp"

namespace {

struct EscapeCase {
    const char* text;
    const char* escaped;
};

class UrlEscapeTest : public testing::TestWithParam<EscapeCase> {};

TEST_P(UrlEscapeTest, EscapesAllButUnreserved) { EXPECT_EQ(engine::urlEscape(GetParam().text), GetParam().escaped); }

// Escaping goes byte by byte with upper-case hex, so the two UTF-8 bytes C4 8C become %C4%8C. A \x
// escape swallows every hex digit after it: here 'i' and '!' end it.
INSTANTIATE_TEST_SUITE_P(Cases, UrlEscapeTest,
                         testing::Values(EscapeCase{"", ""}, EscapeCase{"AZaz09-._~", "AZaz09-._~"},
                                         EscapeCase{"Vantorel 3D", "Vantorel%203D"},
                                         EscapeCase{"MainMenu,Level:12", "MainMenu%2CLevel%3A12"},
                                         EscapeCase{"a&b=c+d/e?f#g%", "a%26b%3Dc%2Bd%2Fe%3Ff%23g%25"},
                                         EscapeCase{"\xC4\x8Cika", "%C4%8Cika"},
                                         EscapeCase{"\x01\x7F\xFF!", "%01%7F%FF%21"}));

TEST(EncodeFormTest, KeepsFieldOrderAndEscapesNamesAndValues) {
    // An empty value still keeps its '=', and a value of "=" becomes %3D, so it can't pass for a
    // separator.
    const engine::HttpForm form = {{"TIMESTAMP", "1"}, {"user name", "Ann & Bob"}, {"empty", ""}, {"a", "="}};
    EXPECT_EQ(engine::HttpClient::encodeForm(form), "TIMESTAMP=1&user%20name=Ann%20%26%20Bob&empty=&a=%3D");
    EXPECT_EQ(engine::HttpClient::encodeForm({}), "");
}

} // namespace
