#pragma once

#include <string>

#include "engine/platform/date_time.hpp"

namespace vantorel {

// Texts the menu screens build from the shared race settings and from dates.
class MenuText {
public:
    // The GameData::MAP_NAME and GAME_MODE identifiers upper-cased with "_" as " " ("VIET NAM",
    // "TIME TRIAL"); a value outside the table gives the text of value 0.
    static std::string mapName(int map);
    static std::string modeName(int mode);
    // "1d 4h 30m" of the time from now to end; empty once end is not later than now.
    static std::string daysHoursMinutes(engine::DateTime end, engine::DateTime now);
};

} // namespace vantorel
