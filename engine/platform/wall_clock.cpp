/*
 * Gives the local date and time from the injected function when one is set, else from the system
 * clock.
 */
#include "engine/platform/wall_clock.hpp"

#include <ctime>

namespace engine {
namespace {

std::function<DateTime()>& injected() {
    static std::function<DateTime()> clock;
    return clock;
}

DateTime systemLocalNow() {
    std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    // std::tm counts years from 1900 and months from 0: tm_year 126 with tm_mon 0 is January 2026.
    return DateTime::fromCivil(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                               local.tm_sec);
}

} // namespace

DateTime WallClock::now() { return injected() ? injected()() : systemLocalNow(); }

void WallClock::inject(std::function<DateTime()> clock) { injected() = std::move(clock); }

} // namespace engine
