/*
 * Converts between a count of local seconds since 1970 and calendar fields or fixed-form text. The
 * count is the only state: each field accessor works its value out again from it through civil()
 * or secondOfDay(), which rest on floorDiv() so that times before 1970 split correctly. parse()
 * checks the text and hands the fields to fromCivil(), which checks nothing.
 */
#include "engine/platform/date_time.hpp"

#include <charconv>
#include <chrono>
#include <cstdio>

namespace engine {
namespace {

using namespace std::chrono;

constexpr std::int64_t kSecondsPerDay = 86400;

// Rounds towards negative infinity, where C++ division truncates towards zero: floorDiv(-1, 86400)
// is 0 - 1 = -1, the last day of 1969. b must not be zero.
std::int64_t floorDiv(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

year_month_day civil(std::int64_t seconds) {
    return year_month_day{sys_days{days{floorDiv(seconds, kSecondsPerDay)}}};
}

// Stays within 0 to 86399 for negative counts too: -1 gives -1 + 86400 = 86399, which reads as
// 23:59:59.
std::int64_t secondOfDay(std::int64_t seconds) { return seconds - floorDiv(seconds, kSecondsPerDay) * kSecondsPerDay; }

bool readNumber(std::string_view text, std::size_t pos, std::size_t width, int& out) {
    if (pos + width > text.size()) return false;
    // Digits are checked first because from_chars accepts a minus sign and stops without an error
    // at the first non-digit, so "1x" would read as 1.
    for (std::size_t i = pos; i < pos + width; ++i)
        if (text[i] < '0' || text[i] > '9') return false;
    auto result = std::from_chars(text.data() + pos, text.data() + pos + width, out);
    return result.ec == std::errc{};
}

} // namespace

DateTime DateTime::fromCivil(int y, int m, int d, int hh, int mm, int ss) {
    auto dayCount = sys_days{std::chrono::year{y} / std::chrono::month{static_cast<unsigned>(m)} / std::chrono::day{static_cast<unsigned>(d)}}
                        .time_since_epoch()
                        .count();
    return fromLocalSeconds(static_cast<std::int64_t>(dayCount) * kSecondsPerDay + hh * 3600 + mm * 60 + ss);
}

int DateTime::year() const { return static_cast<int>(civil(seconds_).year()); }
int DateTime::month() const { return static_cast<int>(static_cast<unsigned>(civil(seconds_).month())); }
int DateTime::day() const { return static_cast<int>(static_cast<unsigned>(civil(seconds_).day())); }
int DateTime::hour() const { return static_cast<int>(secondOfDay(seconds_) / 3600); }
int DateTime::minute() const { return static_cast<int>(secondOfDay(seconds_) / 60 % 60); }
int DateTime::second() const { return static_cast<int>(secondOfDay(seconds_) % 60); }

int DateTime::dayOfWeek() const {
    return static_cast<int>(weekday{sys_days{days{floorDiv(seconds_, kSecondsPerDay)}}}.c_encoding());
}

DateTime DateTime::date() const { return fromLocalSeconds(floorDiv(seconds_, kSecondsPerDay) * kSecondsPerDay); }

std::string DateTime::toText() const {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%02d/%02d/%04d %02d:%02d:%02d", month(), day(), year(), hour(), minute(), second());
    return buffer;
}

std::optional<DateTime> DateTime::parse(std::string_view text) {
    // MM/dd/yyyy HH:mm:ss
    if (text.size() != 19 || text[2] != '/' || text[5] != '/' || text[10] != ' ' || text[13] != ':' || text[16] != ':')
        return std::nullopt;
    int mo, d, y, h, mi, s;
    if (!readNumber(text, 0, 2, mo) || !readNumber(text, 3, 2, d) || !readNumber(text, 6, 4, y) ||
        !readNumber(text, 11, 2, h) || !readNumber(text, 14, 2, mi) || !readNumber(text, 17, 2, s))
        return std::nullopt;
    year_month_day ymd{std::chrono::year{y}, std::chrono::month{static_cast<unsigned>(mo)}, std::chrono::day{static_cast<unsigned>(d)}};
    // ok() refuses dates such as 02/30. Year 0 is valid to chrono, so it needs its own test, and
    // second 60 is refused.
    if (!ymd.ok() || y < 1 || h > 23 || mi > 59 || s > 59) return std::nullopt;
    return fromCivil(y, mo, d, h, mi, s);
}

} // namespace engine
