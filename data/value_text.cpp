/*
 * Converts values to and from the text forms kept in storage, and reads typed members out of JSON
 * records. Integers and floats go through to_chars and from_chars, which ignore the locale;
 * booleans reuse the integer reader, and dates defer to DateTime. Text readers answer nullopt for
 * bad input, while the readMember overloads answer false and leave the output untouched.
 */
#include "data/value_text.hpp"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace vantorel {

std::string ValueText::fromInt(int value) {
    char buffer[16];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

namespace {

// from_chars takes no leading plus; the invariant number format does ("+5").
bool dropPlus(std::string_view& text) {
    // Without the check on the next character, "+-5" would lose its plus and then read as -5. A
    // lone "+" and empty text are refused too.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        return !text.empty() && text.front() != '-' && text.front() != '+';
    }
    return !text.empty();
}

} // namespace

std::optional<int> ValueText::toInt(std::string_view text) {
    if (!dropPlus(text)) return std::nullopt;
    int value = 0;
    auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // Both tests are needed: "2147483648" sets an error code, but "12a" converts to 12 without one
    // and shows only by stopping short of the end.
    if (result.ec != std::errc{} || result.ptr != text.data() + text.size()) return std::nullopt;
    return value;
}

std::string ValueText::fromBool(bool value) { return value ? "1" : "0"; }

std::optional<bool> ValueText::toBool(std::string_view text) {
    auto number = toInt(text);
    if (!number) return std::nullopt;
    return *number != 0;
}

std::string ValueText::fromFloat(float value) {
    char buffer[32];
    // Seven digits turn 0.1f into "0.1" rather than "0.100000001". 10000000 comes out as "1e+07",
    // which is why toFloat must accept exponents.
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 7);
    return std::string(buffer, result.ptr);
}

std::optional<float> ValueText::toFloat(std::string_view text) {
    if (!dropPlus(text)) return std::nullopt;
    float value = 0.0f;
    auto result = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    // from_chars accepts "inf" and "nan" as valid floats, so finiteness is checked separately.
    if (result.ec != std::errc{} || result.ptr != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::string ValueText::fromDate(engine::DateTime value) { return value.toText(); }

std::optional<engine::DateTime> ValueText::toDate(std::string_view text) { return engine::DateTime::parse(text); }

namespace {

// The returned pointer refers into the record and lasts only as long as that member does.
const nlohmann::ordered_json* member(const nlohmann::ordered_json& record, std::string_view name) {
    auto it = record.find(name);
    return it == record.end() ? nullptr : &*it;
}

} // namespace

bool ValueText::readMember(const nlohmann::ordered_json& record, std::string_view name, int& out) {
    const auto* value = member(record, name);
    if (!value) return true;
    // Tested first because is_number_integer is also true for unsigned values. Read as signed,
    // 18446744073709551615 would become -1 and pass the range check.
    if (value->is_number_unsigned()) {
        auto n = value->get<std::uint64_t>();
        if (n > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return false;
        out = static_cast<int>(n);
        return true;
    }
    if (value->is_number_integer()) {
        auto n = value->get<std::int64_t>();
        if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max()) return false;
        out = static_cast<int>(n);
        return true;
    }
    // Floating-point numbers end here as well, so 3.0 is refused rather than truncated.
    return false;
}

bool ValueText::readMember(const nlohmann::ordered_json& record, std::string_view name, bool& out) {
    const auto* value = member(record, name);
    if (!value) return true;
    // Stricter than toBool: a numeric 1 in a record is not taken as true.
    if (!value->is_boolean()) return false;
    out = value->get<bool>();
    return true;
}

bool ValueText::readMember(const nlohmann::ordered_json& record, std::string_view name, std::string& out) {
    const auto* value = member(record, name);
    if (!value) return true;
    if (!value->is_string()) return false;
    out = value->get<std::string>();
    return true;
}

bool ValueText::readMember(const nlohmann::ordered_json& record, std::string_view name, engine::DateTime& out) {
    const auto* value = member(record, name);
    if (!value) return true;
    if (!value->is_string()) return false;
    auto date = toDate(value->get_ref<const std::string&>());
    if (!date) return false;
    out = *date;
    return true;
}

} // namespace vantorel
