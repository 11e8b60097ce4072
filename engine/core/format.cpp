/*
 * Turns numbers into text and text back into numbers, with no state kept between calls. Text with
 * a set number of decimals is built by compose, which gets rounded digit strings from
 * roundedDigits and then adds padding, separators and sign. Integers skip that path and work on an
 * unsigned magnitude, while the shortest and general forms come from std::to_chars. The parsers
 * strip blanks and one plus sign, then accept the text if std::from_chars consumes the whole of
 * it.
 */
#include "engine/core/format.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace engine {
namespace {

// Returns a view into the caller's characters, so nothing is copied. Text made of blanks alone
// becomes empty, which the parsers reject.
std::string_view trim(std::string_view text) {
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

// Expects bare digits without a sign. A comma follows a digit when the number of digits still to
// come is a multiple of three: in "1234567" that is after the 1 (six left) and after the 4 (three
// left).
std::string groupDigits(const std::string& digits) {
    std::string out;
    const std::size_t n = digits.size();
    for (std::size_t i = 0; i < n; ++i) {
        out.push_back(digits[i]);
        const std::size_t left = n - i - 1;
        if (left > 0 && left % 3 == 0) out.push_back(',');
    }
    return out;
}

// Digits of |value| rounded half away from zero to `decimals` places, after first reducing the
// value to `significant` significant digits. Returns integer and fraction digit strings.
void roundedDigits(double value, int decimals, int significant, std::string& integer, std::string& fraction) {
    // Cutting to the significant digits first hides binary noise. The double nearest 2.675 lies
    // slightly below it, but at 15 digits it prints as 2.67500000000000, so two decimals give
    // 2.68.
    char buffer[64];
    // d.ddddde±XX with significant digits.
    std::snprintf(buffer, sizeof buffer, "%.*e", significant - 1, std::fabs(value));
    std::string mantissa;
    int exponent = 0;
    {
        const char* p = buffer;
        for (; *p && *p != 'e'; ++p)
            if (*p != '.') mantissa.push_back(*p);
        if (*p == 'e') exponent = std::atoi(p + 1);
    }
    // Position of the decimal point within mantissa digits.
    int point = exponent + 1;
    std::string digits = mantissa;
    // A value below one gets leading zeros so that one digit stands before the point: 0.05 has
    // exponent -2 and point -1, two zeros go in front, and the digits read 005 with the point
    // after the first.
    if (point <= 0) {
        digits.insert(0, static_cast<std::size_t>(-point + 1), '0');
        point = 1;
    }
    // Makes sure a digit exists at the rounding position. For 1234567 at 7 significant digits and
    // two decimals, point is 7 and ten digits are needed, so three zeros are added.
    if (static_cast<int>(digits.size()) < point + decimals + 1)
        digits.append(static_cast<std::size_t>(point + decimals + 1 - static_cast<int>(digits.size())), '0');
    // Round at position point + decimals.
    const std::size_t cut = static_cast<std::size_t>(point + decimals);
    const bool roundUp = digits[cut] >= '5';
    digits.resize(cut);
    // The carry runs left through nines. If it leaves the front, a 1 is put there and the point
    // moves: 9.99 at one decimal keeps "99", becomes "00", then "100" with point 2, which is 10.0.
    if (roundUp) {
        int i = static_cast<int>(digits.size()) - 1;
        for (; i >= 0; --i) {
            if (digits[static_cast<std::size_t>(i)] == '9') {
                digits[static_cast<std::size_t>(i)] = '0';
            } else {
                ++digits[static_cast<std::size_t>(i)];
                break;
            }
        }
        if (i < 0) {
            digits.insert(0, 1, '1');
            ++point;
        }
    }
    integer = digits.substr(0, static_cast<std::size_t>(point));
    fraction = digits.substr(static_cast<std::size_t>(point));
    // Strips leading zeros, so the integer part is empty for a result below one. The caller pads
    // it back to its own minimum.
    const auto firstNonZero = integer.find_first_not_of('0');
    integer = firstNonZero == std::string::npos ? std::string() : integer.substr(firstNonZero);
}

// Assembles sign, integer part and fraction. NaN and the infinities return early because they have
// no digits for roundedDigits to split.
std::string compose(double value, int minIntegerDigits, int decimals, int significant, bool group) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    std::string integer, fraction;
    roundedDigits(value, decimals, significant, integer, fraction);
    if (static_cast<int>(integer.size()) < minIntegerDigits)
        integer.insert(0, static_cast<std::size_t>(minIntegerDigits - static_cast<int>(integer.size())), '0');
    if (group) integer = groupDigits(integer);
    // A negative value that rounds to zero loses its sign: -0.004 at two decimals gives "0.00".
    // The comma is in the search set because grouping has already run.
    const bool zero = integer.find_first_not_of("0,") == std::string::npos &&
                      fraction.find_first_not_of('0') == std::string::npos;
    std::string out = (value < 0 && !zero) ? "-" : "";
    out += integer;
    if (decimals > 0) out += "." + fraction;
    return out;
}

} // namespace

std::string Format::grouped(std::int64_t value) {
    const bool negative = value < 0;
    // Negating in unsigned arithmetic covers the lowest int64, whose magnitude 9223372036854775808
    // does not fit the signed type.
    const std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    return (negative ? "-" : "") + groupDigits(std::to_string(magnitude));
}

std::string Format::grouped(double value) { return compose(value, 1, 0, 15, true); }

// The float form keeps 7 digits because widening to double exposes digits a float does not hold:
// 2.675f widens to about 2.67499995, is cut to 2.675000, and shows as 2.68.
std::string Format::fixed(float value, int decimals) { return compose(value, 1, decimals, 7, false); }
std::string Format::fixed(double value, int decimals) { return compose(value, 1, decimals, 15, false); }

// The sign does not count towards minDigits: -5 with two digits gives "-05".
std::string Format::padded(std::int64_t value, int minDigits) {
    const bool negative = value < 0;
    const std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    std::string digits = std::to_string(magnitude);
    // Comparing as int first keeps a zero or negative minDigits from turning into a huge unsigned
    // pad count.
    if (static_cast<int>(digits.size()) < minDigits) digits.insert(0, static_cast<std::size_t>(minDigits) - digits.size(), '0');
    return (negative ? "-" : "") + digits;
}

std::string Format::padded(float value, int minDigits) { return compose(value, minDigits, 0, 7, false); }

std::string Format::custom(double value, int minIntegerDigits, int decimals, int significantDigits) {
    return compose(value, minIntegerDigits, decimals, significantDigits, false);
}

std::string Format::shortest(float value) {
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// Precision counts significant digits, not decimals: 12345678 at 7 gives "1.234568E+07".
std::string Format::general(float value, int significant) {
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, significant);
    std::string text(buffer, result.ptr);
    // Exponent in the form "E+07" / "E-05".
    if (auto e = text.find('e'); e != std::string::npos) text[e] = 'E';
    return text;
}

// The end pointer must reach the end of the text, so "12abc" fails, and so does a blank between
// sign and digits. The plus is removed by hand because from_chars accepts a minus but not a plus.
// Overflow also returns nullopt.
std::optional<std::int64_t> Format::parseInt64(std::string_view text) {
    text = trim(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    std::int64_t value = 0;
    auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec != std::errc{} || result.ptr != text.data() + text.size()) return std::nullopt;
    return value;
}

// Parses straight into 32 bits, so 2147483648 fails instead of being narrowed.
std::optional<std::int32_t> Format::parseInt(std::string_view text) {
    text = trim(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    std::int32_t value = 0;
    auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec != std::errc{} || result.ptr != text.data() + text.size()) return std::nullopt;
    return value;
}

// from_chars reads '.' as the decimal point whatever the locale. It also reads "inf" and "nan", so
// a returned value need not be finite, while a number beyond the range, such as 1e400, gives
// nullopt.
std::optional<double> Format::parseDouble(std::string_view text) {
    text = trim(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    double value = 0;
    auto result = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    if (result.ec != std::errc{} || result.ptr != text.data() + text.size()) return std::nullopt;
    return value;
}

// Reads directly as float, which rounds once instead of going through double. 1e39 is out of range
// here although parseDouble accepts it.
std::optional<float> Format::parseFloat(std::string_view text) {
    text = trim(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    float value = 0;
    auto result = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    if (result.ec != std::errc{} || result.ptr != text.data() + text.size()) return std::nullopt;
    return value;
}

} // namespace engine
