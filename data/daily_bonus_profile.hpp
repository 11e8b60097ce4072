#pragma once

#include <string_view>

#include "data/profile.hpp"
#include "engine/platform/date_time.hpp"

namespace vantorel {

// Daily-login state (last login and streak), the mask of claimed gifts and four one-off flags.
class DailyBonusProfile : public Profile {
public:
    static constexpr std::string_view LAST_LOGIN = "lastLogin";
    static constexpr std::string_view NUMBER_LOGIN = "numberLogin";
    static constexpr std::string_view DAILY_GIFT = "dailyGift";
    static constexpr std::string_view FIRST_MONEY = "firstMoney";
    static constexpr std::string_view FIRST_CASH = "firstCash";
    static constexpr std::string_view INVITE_FRIEND = "inviteFriend";
    static constexpr std::string_view LIKE_FAN_PAGE = "likeFanPage";

    engine::DateTime lastLogin;
    int numberLogin = 0; // 0 until the first daily login, then 1 to 7
    int dailyGift = 0;   // bit n: gift n claimed
    bool firstMoney = false;
    bool firstCash = false;
    bool inviteFriend = false;
    bool likeFanPage = false;

    engine::DateTime LastLogin() const { return lastLogin; }
    void LastLogin(engine::DateTime value);
    int NumberLogin() const { return numberLogin; }
    void NumberLogin(int value);
    int DailyGift() const { return dailyGift; }
    void DailyGift(int value);
    bool FirstMoney() const { return firstMoney; }
    void FirstMoney(bool value);
    bool FirstCash() const { return firstCash; }
    void FirstCash(bool value);
    void InviteFriend(bool value);
    void LikeFanPage(bool value);

    void saveDefaultValue() override;
    // An absent or unreadable last login becomes now and is written back.
    void load() override;

    // Bit (giftID AND 31) of the claimed mask.
    bool isReceiveGift(int giftID) const;
    void receiveGift(int giftID);
    void resetReceiveGift(int giftID);
};

} // namespace vantorel
