#pragma once

#include <chrono>
#include <functional>

#include "engine/platform/date_time.hpp"

namespace engine {

// The local wall clock for dates (logins, quests, events, offers). Tests inject their own.
class WallClock {
public:
    static DateTime now();
    // Local time since 1970-01-01 00:00:00 to the system clock's resolution, for stamps finer
    // than a second. An injected clock gives its whole seconds.
    static std::chrono::nanoseconds preciseLocalTime();
    // Replaces the clock; an empty function restores the system's local time.
    static void inject(std::function<DateTime()> clock);
};

// A settable clock for tests: install() injects it, the destructor restores the system clock.
class ManualWallClock {
public:
    explicit ManualWallClock(DateTime start) : now_(start) { WallClock::inject([this] { return now_; }); }
    ~ManualWallClock() { WallClock::inject({}); }
    ManualWallClock(const ManualWallClock&) = delete;
    ManualWallClock& operator=(const ManualWallClock&) = delete;

    DateTime now() const { return now_; }
    void set(DateTime t) { now_ = t; }
    void advanceSeconds(std::int64_t s) { now_ = now_.addSeconds(s); }
    void advanceHours(std::int64_t h) { now_ = now_.addHours(h); }

private:
    DateTime now_;
};

} // namespace engine
