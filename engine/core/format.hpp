#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Locale-free number text in the forms the game shows and stores. Rounding is half away from
// zero on the value's decimal form (7 significant digits for float, 15 for double), as the
// game's original number formatting does.
struct Format {
    // "{0:n00}": 1234567 -> "1,234,567".
    static std::string grouped(std::int64_t value);
    // "{0:n00}" of a fractional value: rounded, then grouped.
    static std::string grouped(double value);
    // "0", "0.0", "0.00": fixed decimals.
    static std::string fixed(float value, int decimals);
    static std::string fixed(double value, int decimals);
    // "00", "000": at least minDigits integer digits, no decimals.
    static std::string padded(std::int64_t value, int minDigits);
    static std::string padded(float value, int minDigits);
    // Custom "00.00"-style: at least minIntegerDigits before the point, decimals after.
    static std::string custom(double value, int minIntegerDigits, int decimals, int significantDigits);
    // Shortest text that reads back to the same float ("75.5", "100", "0.1").
    static std::string shortest(float value);
    // General form with at most `significant` digits and no trailing zeros; exponent as "E+07".
    static std::string general(float value, int significant = 7);

    // Whole-text parses: optional surrounding blanks and sign; anything else fails.
    static std::optional<std::int32_t> parseInt(std::string_view text);
    static std::optional<std::int64_t> parseInt64(std::string_view text);
    // Invariant form: '.' decimal point, exponent accepted, no group separators.
    static std::optional<float> parseFloat(std::string_view text);
    static std::optional<double> parseDouble(std::string_view text);
};

} // namespace engine
