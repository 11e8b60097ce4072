#include "engine/platform/date_time.hpp"

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <string>

#include <gtest/gtest.h>

#include "engine/platform/wall_clock.hpp"

namespace engine {
namespace {

TEST(DateTime, CivilFieldsAndTextRoundTrip) {
    struct Case {
        int y, mo, d, h, mi, s;
        const char* text;
    };
    const Case cases[] = {
        {1970, 1, 1, 0, 0, 0, "01/01/1970 00:00:00"},   {2024, 2, 29, 23, 59, 59, "02/29/2024 23:59:59"},
        {1969, 12, 31, 23, 59, 59, "12/31/1969 23:59:59"}, {2000, 3, 1, 12, 5, 7, "03/01/2000 12:05:07"},
        {1, 1, 1, 0, 0, 0, "01/01/0001 00:00:00"},       {9999, 12, 31, 23, 59, 59, "12/31/9999 23:59:59"},
    };
    for (const auto& c : cases) {
        DateTime t = DateTime::fromCivil(c.y, c.mo, c.d, c.h, c.mi, c.s);
        EXPECT_EQ(t.toText(), c.text);
        EXPECT_EQ(t.year(), c.y) << c.text;
        EXPECT_EQ(t.month(), c.mo) << c.text;
        EXPECT_EQ(t.day(), c.d) << c.text;
        EXPECT_EQ(t.hour(), c.h) << c.text;
        EXPECT_EQ(t.minute(), c.mi) << c.text;
        EXPECT_EQ(t.second(), c.s) << c.text;
        auto parsed = DateTime::parse(c.text);
        ASSERT_TRUE(parsed) << c.text;
        EXPECT_EQ(*parsed, t) << c.text;
    }
    EXPECT_EQ(DateTime::fromCivil(1969, 12, 31, 23, 59, 59).localSeconds(), -1);
}

TEST(DateTime, ParseIsStrict) {
    for (const char* text : {"", "02/30/2024 10:00:00", "02/29/2023 10:00:00", "13/01/2024 10:00:00",
                             "00/10/2024 10:00:00", "01/00/2024 10:00:00", "01/01/2024 24:00:00",
                             "01/01/2024 10:60:00", "01/01/2024 10:00:60", "1/1/2024 10:00:00",
                             "01/01/2024 10:00:00 ", " 01/01/2024 10:00:00", "01-01-2024 10:00:00",
                             "01/01/2024T10:00:00", "+1/01/2024 10:00:00", "01/01/0000 10:00:00",
                             "2024-01-01 10:00:00", "01/01/2024 10:00", "01/01/2024 1a:00:00"})
        EXPECT_FALSE(DateTime::parse(text)) << '"' << text << '"';
}

TEST(DateTime, CalendarArithmetic) {
    DateTime t = DateTime::fromCivil(2024, 2, 28, 22, 30, 0);
    EXPECT_EQ(t.addHours(2).toText(), "02/29/2024 00:30:00");
    EXPECT_EQ(t.addDays(2).toText(), "03/01/2024 22:30:00");
    EXPECT_EQ(t.date().toText(), "02/28/2024 00:00:00");
    EXPECT_EQ(t.addDays(1).secondsSince(t), 86400);
    EXPECT_DOUBLE_EQ(t.addMinutes(90).hoursSince(t), 1.5);
    EXPECT_EQ(t.dayOfWeek(), 3); // a Wednesday
    EXPECT_EQ(DateTime::fromCivil(1970, 1, 1).dayOfWeek(), 4);
    // Before 1970 the day still starts at midnight, not at the next one.
    DateTime before = DateTime::fromCivil(1969, 7, 20, 20, 17, 40);
    EXPECT_EQ(before.date().toText(), "07/20/1969 00:00:00");
    EXPECT_EQ(before.dayOfWeek(), 0);
}

TEST(WallClock, InjectedAndManualClocksReplaceTheSystemClockUntilRestored) {
    DateTime system = WallClock::now();
    EXPECT_GT(system.year(), 2020);
    {
        ManualWallClock clock(DateTime::fromCivil(2030, 5, 6, 7, 8, 9));
        EXPECT_EQ(WallClock::now().toText(), "05/06/2030 07:08:09");
        clock.advanceHours(25);
        EXPECT_EQ(WallClock::now().toText(), "05/07/2030 08:08:09");
    }
    EXPECT_GE(WallClock::now(), system);
    EXPECT_LT(WallClock::now().secondsSince(system), 60);
}

TEST(WallClock, PreciseLocalTimeIsTheLocalSecondWithItsFraction) {
    using namespace std::chrono;
    // A zone half an hour off a whole hour, written out so no zone data is needed.
    const char* saved = std::getenv("TZ");
    const std::string restore = saved ? saved : "";
    ::setenv("TZ", "VTZ-5:30", 1);
    ::tzset();
    const nanoseconds precise = WallClock::preciseLocalTime();
    const std::int64_t local = WallClock::now().localSeconds();
    const std::int64_t utc = duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
    if (saved)
        ::setenv("TZ", restore.c_str(), 1);
    else
        ::unsetenv("TZ");
    ::tzset();
    const std::int64_t preciseSeconds = duration_cast<seconds>(precise).count();
    EXPECT_LE(local - preciseSeconds, 1);
    EXPECT_GE(local - preciseSeconds, 0);
    EXPECT_NEAR(static_cast<double>(local - utc), 5.5 * 3600, 2);

    ManualWallClock clock(DateTime::fromCivil(2030, 5, 6, 7, 8, 9));
    EXPECT_EQ(WallClock::preciseLocalTime(), seconds(clock.now().localSeconds()));
}

} // namespace
} // namespace engine
