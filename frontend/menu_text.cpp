/*
 * Turns map and mode numbers and time spans into menu texts.
 */
#include "frontend/menu_text.hpp"

#include <array>

namespace vantorel {

std::string MenuText::mapName(int map) {
    static const std::array<const char*, 8> names{"EGYPT", "INDIA", "BRAZIL", "CHINA", "VIET NAM", "PHILIPPINES", "THAILAND", "USA"};
    // The range test guards the array: 8 or -1 gives "EGYPT".
    return names[map >= 0 && map < static_cast<int>(names.size()) ? map : 0];
}

std::string MenuText::modeName(int mode) {
    static const std::array<const char*, 4> names{"CLASSIC", "TIME TRIAL", "CHECK POINT", "ELIMINATION"};
    return names[mode >= 0 && mode < static_cast<int>(names.size()) ? mode : 0];
}

std::string MenuText::daysHoursMinutes(engine::DateTime end, engine::DateTime now) {
    const std::int64_t seconds = end.secondsSince(now);
    if (seconds <= 0) return {};
    const std::int64_t minutes = seconds / 60;
    // 102600 seconds are 1710 minutes: 1 day, 28 % 24 = 4 hours and 30 minutes. Leftover seconds
    // are dropped, so the last minute reads "0d 0h 0m".
    return std::to_string(minutes / (24 * 60)) + "d " + std::to_string(minutes / 60 % 24) + "h " + std::to_string(minutes % 60) + "m";
}

} // namespace vantorel
