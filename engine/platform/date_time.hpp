#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// A local wall-clock time to the second, with no time zone attached: what the profile stores
// compare with "now". Stored as text in one fixed, culture-free form: "MM/dd/yyyy HH:mm:ss".
class DateTime {
public:
    constexpr DateTime() = default;
    // Seconds since 1970-01-01 00:00:00 local time.
    static constexpr DateTime fromLocalSeconds(std::int64_t seconds) { DateTime d; d.seconds_ = seconds; return d; }
    // Out-of-range fields are a programming error; parse() validates text input.
    static DateTime fromCivil(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

    constexpr std::int64_t localSeconds() const { return seconds_; }
    int year() const;
    int month() const;
    int day() const;
    int hour() const;
    int minute() const;
    int second() const;
    // 0 Sunday to 6 Saturday.
    int dayOfWeek() const;

    constexpr DateTime addSeconds(std::int64_t s) const { return fromLocalSeconds(seconds_ + s); }
    constexpr DateTime addMinutes(std::int64_t m) const { return addSeconds(m * 60); }
    constexpr DateTime addHours(std::int64_t h) const { return addSeconds(h * 3600); }
    constexpr DateTime addDays(std::int64_t d) const { return addSeconds(d * 86400); }
    // Midnight of the same day.
    DateTime date() const;

    // Signed difference in seconds (this - other).
    constexpr std::int64_t secondsSince(DateTime other) const { return seconds_ - other.seconds_; }
    constexpr double hoursSince(DateTime other) const { return static_cast<double>(secondsSince(other)) / 3600.0; }

    // "MM/dd/yyyy HH:mm:ss".
    std::string toText() const;
    // Strict: exactly the form toText() writes, with valid calendar fields; nullopt otherwise.
    static std::optional<DateTime> parse(std::string_view text);

    constexpr auto operator<=>(const DateTime&) const = default;

private:
    std::int64_t seconds_ = 0;
};

} // namespace engine
