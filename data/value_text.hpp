#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/platform/date_time.hpp"

namespace vantorel {

// The one text form of every stored value, locale-free. Readers return nullopt for text that
// does not convert; the typed getters of Profile turn that into 0, false or 0.0.
class ValueText {
public:
    // Decimal digits with an optional leading sign; the whole text must convert.
    static std::string fromInt(int value);
    static std::optional<int> toInt(std::string_view text);

    // "1" or "0"; any non-zero integer reads as true, anything else is unreadable.
    static std::string fromBool(bool value);
    static std::optional<bool> toBool(std::string_view text);

    // General form with at most 7 significant digits and no trailing zeros: 100 is "100",
    // 75.5 is "75.5". Reading accepts an exponent; non-finite values are unreadable.
    static std::string fromFloat(float value);
    static std::optional<float> toFloat(std::string_view text);

    // "MM/dd/yyyy HH:mm:ss", local time.
    static std::string fromDate(engine::DateTime value);
    static std::optional<engine::DateTime> toDate(std::string_view text);

    // Record members: a missing member leaves `out` alone and succeeds; a member of another
    // type (or an integer outside 32 bits) fails. The caller starts `out` at 0 or empty.
    static bool readMember(const nlohmann::ordered_json& record, std::string_view name, int& out);
    static bool readMember(const nlohmann::ordered_json& record, std::string_view name, bool& out);
    static bool readMember(const nlohmann::ordered_json& record, std::string_view name, std::string& out);
    // A date member is a string in the date form; text that is not a date fails.
    static bool readMember(const nlohmann::ordered_json& record, std::string_view name, engine::DateTime& out);
};

} // namespace vantorel
