/*
 * Keeps the daily-login fields and the store in step: each setter assigns its field and at once
 * writes the same value under that field's key. The gift methods compute a new mask from dailyGift
 * and hand it to DailyGift, so a claim or a reset is stored in the same call. load() fills the
 * fields directly and goes through a setter only to replace an unreadable date.
 */
#include "data/daily_bonus_profile.hpp"

#include "data/value_text.hpp"
#include "engine/core/log.hpp"
#include "engine/platform/wall_clock.hpp"

namespace vantorel {
namespace {

// Ids 32 apart share a bit: 1 and 33 both give 2.
unsigned bit(int id) { return 1u << (id & 31); }

} // namespace

void DailyBonusProfile::LastLogin(engine::DateTime value) { lastLogin = value; setString(LAST_LOGIN, ValueText::fromDate(value)); }
void DailyBonusProfile::NumberLogin(int value) { numberLogin = value; setInt(NUMBER_LOGIN, value); }
void DailyBonusProfile::DailyGift(int value) { dailyGift = value; setInt(DAILY_GIFT, value); }
void DailyBonusProfile::FirstMoney(bool value) { firstMoney = value; setBool(FIRST_MONEY, value); }
void DailyBonusProfile::FirstCash(bool value) { firstCash = value; setBool(FIRST_CASH, value); }
void DailyBonusProfile::InviteFriend(bool value) { inviteFriend = value; setBool(INVITE_FRIEND, value); }
void DailyBonusProfile::LikeFanPage(bool value) { likeFanPage = value; setBool(LIKE_FAN_PAGE, value); }

void DailyBonusProfile::saveDefaultValue() {
    LastLogin(engine::WallClock::now());
    NumberLogin(0);
    DailyGift(0);
    FirstMoney(false);
    FirstCash(false);
    InviteFriend(false);
    LikeFanPage(false);
}

void DailyBonusProfile::load() {
    // Written back so that the daily reward is offered again 24 hours from now, not lost for good.
    auto text = getString(LAST_LOGIN);
    if (auto date = ValueText::toDate(text)) {
        lastLogin = *date;
    } else {
        engine::Log::warning("Stored last login " + engine::Log::quoted(text) + " is unreadable; using the current time");
        LastLogin(engine::WallClock::now());
    }
    numberLogin = getInt(NUMBER_LOGIN);
    dailyGift = getInt(DAILY_GIFT);
    firstMoney = getBool(FIRST_MONEY);
    firstCash = getBool(FIRST_CASH);
    inviteFriend = getBool(INVITE_FRIEND);
    likeFanPage = getBool(LIKE_FAN_PAGE);
}

bool DailyBonusProfile::isReceiveGift(int giftID) const { return (static_cast<unsigned>(dailyGift) & bit(giftID)) != 0; }

// OR keeps the other claims, and claiming twice leaves the mask as it was: 5 with gift 1 becomes 5
// | 2 = 7.
void DailyBonusProfile::receiveGift(int giftID) { DailyGift(static_cast<int>(static_cast<unsigned>(dailyGift) | bit(giftID))); }

// The inverted bit clears this gift alone: 7 with gift 1 becomes 7 & ~2 = 5.
void DailyBonusProfile::resetReceiveGift(int giftID) {
    DailyGift(static_cast<int>(static_cast<unsigned>(dailyGift) & ~bit(giftID)));
}

} // namespace vantorel
