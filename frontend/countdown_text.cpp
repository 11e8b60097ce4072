#include "frontend/countdown_text.hpp"

namespace vantorel {

std::string CountdownText::format(std::int64_t seconds) {
    // C++ division truncates toward zero, which is what each part wants.
    const std::int64_t days = seconds / 86400;
    const std::int64_t hours = seconds % 86400 / 3600;
    const std::int64_t minutes = seconds % 3600 / 60;
    const std::int64_t secs = seconds % 60;
    return std::to_string(days) + "d " + std::to_string(hours) + "h " + std::to_string(minutes) + "m " +
           std::to_string(secs) + "s";
}

std::string CountdownText::until(engine::DateTime end, engine::DateTime now) { return format(end.secondsSince(now)); }

} // namespace vantorel
