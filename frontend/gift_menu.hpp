#pragma once

#include <array>
#include <string_view>

#include "frontend/base_header_menu.hpp"
#include "frontend/daily_strip.hpp"

namespace engine {
class AudioSource;
class Button;
class Control;
class Label;
class UiLayout;
} // namespace engine

namespace vantorel {

// The gift screen: one-off gifts for the first purchases and for visiting two trailer pages and
// the fan page, daily gifts for ten races of one kind, and the daily strip on its own tab.
// Gift id n is row n of the row arrays and, from 3 up, bit n of the received-gift mask.
class GiftMenu : public BaseHeaderMenu {
public:
    static constexpr const char* kScene = "GiftMenu";
    static constexpr int kGifts = 17;
    static constexpr int kFirstPlayGift = 11;
    static constexpr int kPlayGifts = 6;
    static constexpr int kRacesPerGift = 10;
    static constexpr int kFirstPurchaseReward = 5000;
    static constexpr int kPageReward = 500;
    static constexpr int kPlayReward = 3000;

    static constexpr std::string_view kRatePage = "market://details?id=com.tarquell.mossvane";
    static constexpr std::string_view kTrailerGlimmerwickPage = "https://www.youtube.com/results?search_query=Glimmerwick+trailer";
    static constexpr std::string_view kTrailerZDVPage = "https://www.youtube.com/results?search_query=ZDV+trailer";
    static constexpr std::string_view kFanPage = "https://www.facebook.com/search/top?q=Tarquell";

    // Pages opened during this run; a page gift is claimable once its page was opened.
    static bool isWatchTuvelTrailer;
    static bool isWatchZDVTrailer;
    static bool isVisitFanpage;
    static void resetForTests();

    engine::Control* earnCoin = nullptr;
    engine::Control* dailyPanel = nullptr;
    engine::Button* btnEarnCoin = nullptr;
    engine::Button* btnDaily = nullptr;
    DailyStrip strip;
    engine::AudioSource* audioSource = nullptr;
    engine::AudioSource* click = nullptr;
    std::array<engine::Control*, kGifts> giftPanel{};
    // Rows 8 to 10 hold links and no claim button.
    std::array<engine::Button*, kGifts> receiveRewardButton{};
    std::array<engine::Label*, kPlayGifts> giftQuestLabel{};

    // The gifts claimable now, 0 to 11; agrees with the claim buttons the screen enables.
    static int getNumberGift();

    void bindControls(engine::UiLayout& layout);
    void start() override;
    void update() override;

    void checkGift();
    void updateLabel() { strip.updateLabel(); }

    void EarnCoinClick();
    void DailyPanelOnClick();
    void Back();
    void receiveGiftBuyCashFirstTime();
    void receiveGiftBuyCoinFirstTime();
    void watchTrailerGlimmerwick();
    void watchTrailerZDV();
    void visitFanPage();
    void receiveGiftCareer();
    void receiveGiftClassic();
    void receiveGiftTimeTrial();
    void receiveGiftElimination();
    void receiveGiftCheckPoint();
    void receiveGiftMultiplayer();
    void rateGame();
    void moreGames_1();
    void moreGames_2();

private:
    void showTab(bool earnCoinTab);
    void receiveFirstPurchase(int giftID, bool flag);
    void pageGift(int giftID, bool& flag, std::string_view page);
    void receivePlayGift(int giftID);
    void pay(int giftID, int coins);
};

} // namespace vantorel
