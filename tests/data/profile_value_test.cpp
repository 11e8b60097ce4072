/*
 * Pins down the text encoding of stored values, since profiles saved earlier must keep reading the
 * same way. Typed setters on a Probe write text into the in-memory store, and typed getters parse
 * it back, giving zero, false or empty text when parsing fails. The first-run marker is handled
 * apart as a native integer, and ValueText::readMember covers members inside JSON records, where a
 * wrong type is reported and not turned into zero.
 */
#include <locale>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "data/settings.hpp"
#include "data/value_text.hpp"
#include "profile_fixture.hpp"

namespace vantorel {
namespace {

using ValueTest = fixtures::ProfileTest;

// Any store serves: the typed access uses no instance state.
struct Probe : Settings {};

TEST_F(ValueTest, StoredTextReadsByTheTableOfEncodings) {
    struct Case {
        const char* text;
        int asInt;
        bool asBool;
        float asFloat;
    };
    // The whole text must parse, so "12abc" and " 3" give 0 and not a partial number. A bool
    // follows the integer reading: "75.5" is a valid float but reads as false. 2147483648 is one
    // past the largest 32-bit int, so it gives 0 as an int yet is exact as a float.
    const Case cases[] = {
        {"", 0, false, 0.0f},          {"0", 0, false, 0.0f},     {"1", 1, true, 1.0f},
        {"2", 2, true, 2.0f},          {"-7", -7, true, -7.0f},   {"+5", 5, true, 5.0f},
        {"True", 0, false, 0.0f},      {"12abc", 0, false, 0.0f}, {" 3", 0, false, 0.0f},
        {"2147483648", 0, false, 2147483648.0f},
        {"75.5", 0, false, 75.5f},     {"1e2", 0, false, 100.0f}, {"2.5E-1", 0, false, 0.25f},
        {"1,5", 0, false, 0.0f},       {"nan", 0, false, 0.0f},   {"inf", 0, false, 0.0f},
        {"+-1", 0, false, 0.0f},
    };
    Probe probe;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        store.setString("k", c.text);
        EXPECT_EQ(probe.getInt("k"), c.asInt);
        EXPECT_EQ(probe.getBool("k"), c.asBool);
        EXPECT_EQ(probe.getFloat("k"), c.asFloat);
        EXPECT_EQ(probe.getString("k"), c.text);
    }
    EXPECT_EQ(probe.getInt("absent"), 0);
    EXPECT_FALSE(probe.getBool("absent"));
    EXPECT_EQ(probe.getString("absent"), "");
}

TEST_F(ValueTest, ValuesAreWrittenInTheirOneTextFormUnderThePlainKey) {
    Probe probe;
    probe.setInt("i", -42);
    probe.setBool("t", true);
    probe.setBool("f", false);
    probe.setString("s", "NO NAME");
    EXPECT_EQ(store.getString("i"), "-42");
    EXPECT_EQ(store.getString("t"), "1");
    EXPECT_EQ(store.getString("f"), "0");
    EXPECT_EQ(store.getString("s"), "NO NAME");

    struct Case {
        float value;
        const char* text;
    };
    // Floats keep seven significant digits, with an exponent for large and small magnitudes:
    // 12345678 becomes 1.234568e+07.
    const Case floats[] = {{100.0f, "100"},        {75.5f, "75.5"},   {0.0f, "0"},
                           {12.5f, "12.5"},        {0.1f, "0.1"},     {1.0f / 3.0f, "0.3333333"},
                           {1234567.0f, "1234567"}, {12345678.0f, "1.234568e+07"},
                           {0.00001f, "1e-05"},    {-3.25f, "-3.25"}};
    for (const auto& c : floats) {
        SCOPED_TRACE(c.text);
        probe.setFloat("x", c.value);
        EXPECT_EQ(store.getString("x"), c.text);
        // The comparison is with the parsed text, not with the original value, because seven
        // digits can lose precision: 12345678 comes back as 12345680.
        EXPECT_EQ(probe.getFloat("x"), ValueText::toFloat(c.text).value());
    }
    // The keys are i, t, f, s and x. Rewriting x for each float still counts as one pending key.
    EXPECT_EQ(store.pendingCount(), 5u);
    EXPECT_EQ(store.flushCount(), 0) << "setters never flush";
}

// A device language with a decimal comma must not change the stored form.
struct CommaDecimals : std::numpunct<char> {
    // With this facet installed, ordinary stream output would print 75.5 as "75,5", which the
    // getters read as 0.
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
};

TEST_F(ValueTest, FloatTextIgnoresTheGlobalLocale) {
    // The locale takes ownership of the facet, so no delete is needed.
    auto previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimals));
    Probe probe;
    probe.setFloat("sensitivity", 75.5f);
    std::string text = store.getString("sensitivity");
    float back = probe.getFloat("sensitivity");
    // The global locale is restored before the checks, so a failing check cannot leave it changed
    // for later tests.
    std::locale::global(previous);
    EXPECT_EQ(text, "75.5");
    EXPECT_EQ(back, 75.5f);
}

TEST_F(ValueTest, FirstRunMarkerIsANativeIntegerThatCountsOnlyWhenAbsentOrOne) {
    EXPECT_TRUE(Profile::isFirstTime());
    for (auto [stored, first] : {std::pair{1, true}, {0, false}, {5, false}, {-1, false}}) {
        store.setInt("isFirstTime", stored);
        EXPECT_EQ(Profile::isFirstTime(), first) << stored;
    }
    // Unlike the typed setters, this call flushes by itself.
    Profile::saveFirstTime(false);
    EXPECT_EQ(store.flushCount(), 1);
    EXPECT_EQ(store.flushedInt("isFirstTime"), 0);
    EXPECT_FALSE(store.flushedString("isFirstTime").has_value()) << "not a text value";
}

// A missing member counts as success and keeps the caller's value, so defaults survive incomplete
// records. Types are strict: true is not an int, 3 is not a bool, 1.5 is not rounded, and
// 4294967296 does not fit an int.
TEST(ValueRecordMember, MissingReadsUnchangedWrongTypeFails) {
    auto record = nlohmann::ordered_json::parse(R"({"a":3,"b":true,"s":"x","d":"03/10/2024 12:00:00","big":4294967296,"f":1.5})");
    int i = 0;
    EXPECT_TRUE(ValueText::readMember(record, "a", i));
    EXPECT_EQ(i, 3);
    EXPECT_TRUE(ValueText::readMember(record, "missing", i));
    EXPECT_EQ(i, 3);
    EXPECT_FALSE(ValueText::readMember(record, "b", i));
    EXPECT_FALSE(ValueText::readMember(record, "f", i));
    EXPECT_FALSE(ValueText::readMember(record, "big", i));
    bool b = false;
    EXPECT_TRUE(ValueText::readMember(record, "b", b));
    EXPECT_TRUE(b);
    EXPECT_FALSE(ValueText::readMember(record, "a", b));
    std::string s;
    EXPECT_TRUE(ValueText::readMember(record, "s", s));
    EXPECT_EQ(s, "x");
    EXPECT_FALSE(ValueText::readMember(record, "a", s));
    engine::DateTime d;
    EXPECT_TRUE(ValueText::readMember(record, "d", d));
    EXPECT_EQ(d, engine::DateTime::fromCivil(2024, 3, 10, 12, 0, 0));
    EXPECT_FALSE(ValueText::readMember(record, "s", d)) << "text that is not a date";
}

} // namespace
} // namespace vantorel
