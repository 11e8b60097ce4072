/*
 * Pins the exact strings that HudText makes from race values, without an engine, a scene or a
 * screen. Tables of inputs sit mostly on the edges where rounding, cutting, padding or clamping
 * decides the result, so a change of number formatting shows up here first.
 */
#include <gtest/gtest.h>

#include "data/base_power_up.hpp"
#include "data/game_data.hpp"
#include "hud/hud_text.hpp"

using vantorel::BasePowerUp;
using vantorel::GameData;
using vantorel::HudText;

// Fractions of a second are dropped, not rounded: 65.99 is cut to 65, which is 1 minute and 5
// seconds, shown as "1:5".
TEST(HudText, RaceTimeIsWholeMinutesAndSecondsWithoutLeadingZeros) {
    const struct {
        float seconds;
        const char* shown;
    } cases[] = {{0.0f, "0:0"}, {59.9f, "0:59"}, {65.0f, "1:5"}, {65.99f, "1:5"}, {600.0f, "10:0"}, {3599.5f, "59:59"}};
    for (const auto& c : cases) EXPECT_EQ(HudText::raceTime(c.seconds), c.shown) << c.seconds;
}

// The input is in metres per second: 27.7 x 3.6 = 99.72 shows 99. The negative case tells cutting
// from flooring, which would give -100.
TEST(HudText, SpeedIsKilometresPerHourCutTowardsZero) {
    EXPECT_EQ(HudText::speed(27.7f), "99");
    EXPECT_EQ(HudText::speed(0.27f), "0");
    EXPECT_EQ(HudText::speed(-27.7f), "-99");
}

TEST(HudText, NoticesKeepTheirExactWording) {
    // The float nearest to 1.005 lies slightly below it, so plain two-digit formatting of the
    // stored value would print 1.00; the notice has to round up to 1.01.
    EXPECT_EQ(HudText::driftNotice(1.005f), "DRIFT: 1.01");
    EXPECT_EQ(HudText::driftNotice(0.0f), "DRIFT: 0.00");
    EXPECT_EQ(HudText::airNotice(2.5f), "AIR: 2.50");
    EXPECT_EQ(HudText::obstacleNotice(3), "OBSTACLE x 3");
    EXPECT_EQ(HudText::nitroNotice(25), "Nitro Earned: 25%");
    EXPECT_EQ(HudText::coinNotice(50), "Coins Earned: 50");
    EXPECT_EQ(HudText::eliminationWarning(9.6f), "ELIMINATE LAST IN 10");
    EXPECT_EQ(HudText::eliminationWarning(0.4f), "ELIMINATE LAST IN 0");
    // The respawn count rounds halves away from zero: 3, 2, 1 and 0 in its last half second.
    EXPECT_EQ(HudText::respawnCount(3.0f), "Respawn in: 3");
    // Tells this rounding from half-to-even, which would turn 2.5 into 2.
    EXPECT_EQ(HudText::respawnCount(2.5f), "Respawn in: 3");
    EXPECT_EQ(HudText::respawnCount(1.49f), "Respawn in: 1");
    EXPECT_EQ(HudText::respawnCount(0.4f), "Respawn in: 0");
}

TEST(HudText, PowerUpNoticesArePaddedToOneWidthAndCountRanksFromOne) {
    const struct {
        BasePowerUp::POWER_UP_TYPE kind;
        int rank;
        const char* shown;
    } cases[] = {
        {BasePowerUp::ACCELERATION, 0, "    Using acceleration rank 1"},
        {BasePowerUp::HANDLING, 2, "        Using hanlding rank 3"},
        {BasePowerUp::NITRO_MULTIPLIER, 4, "Using nitro multiplier rank 5"},
        {BasePowerUp::NITRO_RATE, 1, "      Using nitro rate rank 2"},
        {BasePowerUp::NITRO_TANK, 3, "      Using nitro tank rank 4"},
        {BasePowerUp::POLICE_PREVENT, 0, "  Using police prevent rank 1"},
    };
    for (const auto& c : cases) {
        // Ranks are stored from zero, so a stored rank of 4 reads as 5. The leading spaces make up
        // for the shorter names.
        const std::string shown = HudText::powerUpNotice(c.kind, c.rank);
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(shown.size(), 29u) << "28 characters of prefix and one digit";
    }
}

TEST(HudText, TrialTimeSplitsIntoPaddedPartsAndNeverReadsAThousandThousandths) {
    const struct {
        float seconds;
        const char *minutes, *secs, *thousandths;
    } cases[] = {
        {65.4321f, "01", "05", "432"},
        {5.0f, "00", "05", "000"},
        {600.25f, "10", "00", "250"},
        {59.9996f, "00", "59", "999"}, // rounds to 1000 without the clamp
    };
    for (const auto& c : cases) {
        // For 59.9996 the fraction is 999.6 thousandths, which is held at 999 and not carried, so
        // the seconds stay at 59.
        const HudText::TrialTime t = HudText::trialTime(c.seconds);
        EXPECT_EQ(t.minutes, c.minutes) << c.seconds;
        EXPECT_EQ(t.seconds, c.secs) << c.seconds;
        EXPECT_EQ(t.thousandths, c.thousandths) << c.seconds;
    }
}

// Underscores turn into spaces and the case of the letters is kept.
TEST(HudText, EnumNamesReadAsTheScreensShowThem) {
    EXPECT_EQ(HudText::mapName(GameData::VIET_NAM), "VIET NAM");
    EXPECT_EQ(HudText::mapName(GameData::USA), "USA");
    EXPECT_EQ(HudText::modeName(GameData::TIME_TRIAL), "TIME TRIAL");
    EXPECT_EQ(HudText::modeName(GameData::CHECK_POINT), "CHECK POINT");
    EXPECT_EQ(HudText::carName(GameData::BMW_i8), "BMW i8");
    EXPECT_EQ(HudText::carName(GameData::LAMBORGHINI_SESTO_ELEMENTO), "LAMBORGHINI SESTO ELEMENTO");
}
