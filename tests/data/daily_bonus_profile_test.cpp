/*
 * Covers the login time, login streak, one-off flags and gift mask of the daily bonus profile.
 * Values go to the preference store as text and come back through load(), which repairs a login
 * time it cannot read by using the current time. The fixture's clock supplies "now", so expected
 * times are exact.
 */
#include <gtest/gtest.h>

#include "data/daily_bonus_profile.hpp"
#include "engine/core/log.hpp"
#include "profile_fixture.hpp"

namespace vantorel {
namespace {

using DailyBonusTest = fixtures::ProfileTest;

TEST_F(DailyBonusTest, FirstRunStoresTheTimeOfThatRunAndNoStreak) {
    DailyBonusProfile bonus;
    bonus.saveDefaultValue();
    EXPECT_EQ(store.getString("lastLogin"), start().toText());
    EXPECT_EQ(store.getString("numberLogin"), "0");
    for (const char* key : {"dailyGift", "firstMoney", "firstCash", "inviteFriend", "likeFanPage"})
        EXPECT_EQ(store.getString(key), "0") << key;
}

TEST_F(DailyBonusTest, LoginStateLoadsBack) {
    DailyBonusProfile bonus;
    bonus.LastLogin(engine::DateTime::fromCivil(2023, 12, 31, 23, 59, 58));
    bonus.NumberLogin(6);
    bonus.receiveGift(4);
    bonus.FirstCash(true);
    bonus.LikeFanPage(true);
    EXPECT_EQ(store.getString("lastLogin"), "12/31/2023 23:59:58");

    DailyBonusProfile loaded;
    loaded.load();
    EXPECT_EQ(loaded.lastLogin, engine::DateTime::fromCivil(2023, 12, 31, 23, 59, 58));
    EXPECT_EQ(loaded.numberLogin, 6);
    EXPECT_TRUE(loaded.isReceiveGift(4));
    EXPECT_TRUE(loaded.firstCash);
    EXPECT_FALSE(loaded.firstMoney);
    EXPECT_TRUE(loaded.likeFanPage);
}

TEST_F(DailyBonusTest, UnreadableLastLoginBecomesNowAndIsWrittenBack) {
    // The date must be real and zero-padded: month 13, a one-digit month and 30 February all fail
    // like plain words do.
    for (const char* text : {"", "13/01/2024 10:00:00", "1/5/2024 10:00:00", "02/30/2024 10:00:00", "yesterday"}) {
        SCOPED_TRACE(text);
        store.setString("lastLogin", text);
        DailyBonusProfile bonus;
        // Capture starts before load(), since the message is logged during that call.
        engine::LogCapture log;
        bonus.load();
        EXPECT_EQ(bonus.lastLogin, clock.now());
        EXPECT_EQ(store.getString("lastLogin"), clock.now().toText());
        EXPECT_TRUE(log.contains("last login"));
    }
}

TEST_F(DailyBonusTest, GiftBitsAreSetAndClearedOneAtATime) {
    DailyBonusProfile bonus;
    bonus.receiveGift(11);
    bonus.receiveGift(12);
    bonus.resetReceiveGift(11);
    EXPECT_FALSE(bonus.isReceiveGift(11));
    EXPECT_TRUE(bonus.isReceiveGift(12));
    EXPECT_EQ(store.getString("dailyGift"), std::to_string(1 << 12));
    // 33 wraps to bit 1, so the mask is now 4096 + 2.
    bonus.receiveGift(32 + 1);
    EXPECT_TRUE(bonus.isReceiveGift(1)) << "gift ids wrap at 32";
    bonus.resetReceiveGift(12);
    // Clearing twice must leave the bit off; a toggle would turn it on again and give 4098 instead
    // of 2.
    bonus.resetReceiveGift(12);
    EXPECT_EQ(bonus.dailyGift, 1 << 1);
}

} // namespace
} // namespace vantorel
