/*
 * Turns race values and enum numbers into the strings the HUD shows. The functions keep no state,
 * and the name lookups fall back to the plain number when a value lies outside their table.
 */
#include "hud/hud_text.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "data/base_power_up.hpp"
#include "engine/core/format.hpp"

namespace vantorel {

namespace {

using engine::Format;

std::string spaced(std::string name) {
    std::replace(name.begin(), name.end(), '_', ' ');
    return name;
}

} // namespace

std::string HudText::raceTime(float seconds) {
    // The fraction is cut and minutes are not folded into hours: 3661.9 s reads "61:1".
    const int t = static_cast<int>(seconds);
    return std::to_string(t / 60) + ":" + std::to_string(t % 60);
}

// The factor 3.6 turns m/s into km/h: 12.5 m/s reads "45".
std::string HudText::speed(float metresPerSecond) { return std::to_string(static_cast<int>(metresPerSecond * 3.6f)); }

std::string HudText::driftNotice(float seconds) { return "DRIFT: " + Format::fixed(seconds, 2); }
std::string HudText::airNotice(float seconds) { return "AIR: " + Format::fixed(seconds, 2); }
std::string HudText::obstacleNotice(int total) { return "OBSTACLE x " + std::to_string(total); }
std::string HudText::nitroNotice(int percent) { return "Nitro Earned: " + std::to_string(percent) + "%"; }
std::string HudText::coinNotice(int coins) { return "Coins Earned: " + std::to_string(coins); }

std::string HudText::powerUpNotice(int kind, int rank) {
    static const char* const prefixes[] = {
        "    Using acceleration rank ", "        Using hanlding rank ", "Using nitro multiplier rank ",
        "      Using nitro rate rank ",  "      Using nitro tank rank ", "  Using police prevent rank ",
    };
    // A kind outside the table takes the first prefix instead of reading past the array. Ranks
    // count from 0, so rank 0 is shown as 1.
    const char* prefix = kind >= 0 && kind < 6 ? prefixes[kind] : prefixes[0];
    return prefix + std::to_string(rank + 1);
}

std::string HudText::respawnCount(float secondsLeft) { return "Respawn in: " + Format::fixed(secondsLeft, 0); }

std::string HudText::eliminationWarning(float secondsLeft) {
    return "ELIMINATE LAST IN " + Format::fixed(secondsLeft, 0);
}

HudText::TrialTime HudText::trialTime(float seconds) {
    // Whole seconds and fraction are split first: 125.5 s gives "02", "05" and "500". The cap
    // matters for a fraction such as 0.9996, whose 999.6 would round up to four digits.
    const auto whole = static_cast<std::int64_t>(seconds);
    // A fraction just under a second must not read 1000.
    const float thousandths = std::min((seconds - std::floor(seconds)) * 1000.0f, 999.0f);
    return {Format::padded(whole / 60, 2), Format::padded(whole % 60, 2), Format::padded(thousandths, 3)};
}

// The value is an index into the table, so the order of the names is part of the contract. The
// bound in the range test must change with the table: a larger one would read past its end. Map 4
// gives "VIET NAM", map 9 gives "9".
std::string HudText::mapName(int map) {
    static const char* const names[] = {"EGYPT", "INDIA", "BRAZIL", "CHINA", "VIET_NAM", "PHILIPPINES", "THAILAND", "USA"};
    return spaced(map >= 0 && map < 8 ? names[map] : std::to_string(map));
}

std::string HudText::modeName(int mode) {
    static const char* const names[] = {"CLASSIC", "TIME_TRIAL", "CHECK_POINT", "ELIMINATION"};
    return spaced(mode >= 0 && mode < 4 ? names[mode] : std::to_string(mode));
}

// Same scheme as mapName, with 15 entries: car 2 gives "BMW i8", and -1 gives "-1".
std::string HudText::carName(int car) {
    static const char* const names[] = {
        "ASTON_MARTIN_DB9",  "AUDI_R8",           "BMW_i8",           "BUGATTI_VEYRON",
        "FERRARI_458_ITALIA", "FERRARI_FXX",      "LAMBORGHINI_LP560", "LAMBORGHINI_SESTO_ELEMENTO",
        "LAMBORGHINI_VENENO", "MARUSSIA_B2",      "MASERATI_GRAN_TURISMO", "MERCEDES_BENZ_SLS",
        "PAGANI_ZONDA",       "POLICE",           "PORSCHE_911",
    };
    return spaced(car >= 0 && car < 15 ? names[car] : std::to_string(car));
}

} // namespace vantorel
