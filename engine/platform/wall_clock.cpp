/*
 * Reads local time from the system, or from one shared injected clock that both now() and
 * preciseLocalTime() consult first on every call.
 */
#include "engine/platform/wall_clock.hpp"

#include <ctime>

namespace engine {
namespace {

std::function<DateTime()>& injected() {
    static std::function<DateTime()> clock;
    return clock;
}

DateTime localAt(std::time_t t) {
    std::tm local{};
    localtime_r(&t, &local);
    // The C library counts years from 1900 and months from 0, so 126 and 0 mean January 2026.
    return DateTime::fromCivil(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                               local.tm_sec);
}

DateTime systemLocalNow() { return localAt(std::time(nullptr)); }

} // namespace

DateTime WallClock::now() { return injected() ? injected()() : systemLocalNow(); }

std::chrono::nanoseconds WallClock::preciseLocalTime() {
    using namespace std::chrono;
    if (injected()) return seconds(injected()().localSeconds());
    const nanoseconds utc = system_clock::now().time_since_epoch();
    // Rounds down, so the remainder added below is never negative: 12.75 s splits into 12 and
    // 0.75.
    const seconds whole = floor<seconds>(utc);
    // The local calendar second of the same instant, plus what the system clock has beyond it.
    return seconds(localAt(static_cast<std::time_t>(whole.count())).localSeconds()) + (utc - whole);
}

void WallClock::inject(std::function<DateTime()> clock) { injected() = std::move(clock); }

} // namespace engine
