/*
 * Works out which one-off gifts can be claimed, shows that on their rows and pays them in coins. A
 * gift needs its condition (a first purchase, a page opened in this run, or enough races of one
 * kind) and no received mark in the daily bonus profile. The frame step derives the rows from
 * those two facts, and the click handlers test them again before paying. bindControls must run
 * before start, and start loads the profiles that the later frames read. The page flags are
 * static, so they outlive the screen but not the run.
 */
#include "frontend/gift_menu.hpp"

#include "data/achievement_profile.hpp"
#include "data/daily_bonus_profile.hpp"
#include "data/money.hpp"
#include "data/profile_manager.hpp"
#include "data/user_profile.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/prefs/preference_store.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/ui_layout.hpp"
#include "frontend/main_menu_sound.hpp"
#include "frontend/menu_controls.hpp"
#include "shell/auto_fade.hpp"

namespace vantorel {
namespace {

// Each id is a row index and a received-gift bit at once, so changing one would move the gift to
// another row and to another gift's received mark.
constexpr int kCashGift = 3, kCoinGift = 4, kTrailerGlimmerwickGift = 5, kTrailerZDVGift = 6, kFanPageGift = 7;

// The play counter of gift 11 + i: career, classic, time trial, elimination, check point,
// multiplayer.
int playCounter(int i) {
    const AchievementProfile& a = *ProfileManager::achievementProfile;
    // The order has to match gifts 11 to 16: gift 13 reads counters[2], the time trial count. The
    // index is not checked, so callers must pass 0 to 5.
    const int counters[GiftMenu::kPlayGifts] = {a.numberPlayCareer, a.numberPlayClassic, a.numberPlayTimeTrial,
                                                a.numberPlayElimination, a.numberPlayCheckPoint, a.numberPlayMultiplayer};
    return counters[i];
}

bool received(int giftID) { return ProfileManager::dailyBonusProfile->isReceiveGift(giftID); }

} // namespace

bool GiftMenu::isWatchTuvelTrailer = false;
bool GiftMenu::isWatchZDVTrailer = false;
bool GiftMenu::isVisitFanpage = false;

// Static flags would otherwise carry over from one test to the next.
void GiftMenu::resetForTests() { isWatchTuvelTrailer = isWatchZDVTrailer = isVisitFanpage = false; }

int GiftMenu::getNumberGift() {
    // The count is static and needs no open screen, so it cannot rely on start having loaded the
    // profiles.
    ProfileManager::init();
    const DailyBonusProfile& bonus = *ProfileManager::dailyBonusProfile;
    // A gift counts when its condition holds and it is not yet received. With an unclaimed first
    // cash purchase, the fan page opened and 12 career races, and nothing else met, the result is
    // 3.
    int count = 0;
    if (bonus.FirstCash() && !received(kCashGift)) ++count;
    if (bonus.FirstMoney() && !received(kCoinGift)) ++count;
    if (isWatchTuvelTrailer && !received(kTrailerGlimmerwickGift)) ++count;
    if (isWatchZDVTrailer && !received(kTrailerZDVGift)) ++count;
    if (isVisitFanpage && !received(kFanPageGift)) ++count;
    for (int i = 0; i < kPlayGifts; ++i)
        if (playCounter(i) >= kRacesPerGift && !received(kFirstPlayGift + i)) ++count;
    return count;
}

void GiftMenu::bindControls(engine::UiLayout& layout) {
    bindHeader(layout);
    earnCoin = &layout.bind<engine::Control>("earnCoin");
    dailyPanel = &layout.bind<engine::Control>("dailyPanel");
    btnEarnCoin = &layout.bind<engine::Button>("btnEarnCoin");
    btnDaily = &layout.bind<engine::Button>("btnDaily");
    strip.bind(layout);
    for (int id = 0; id < kGifts; ++id) {
        giftPanel[id] = &layout.bind<engine::Control>(MenuControls::row("giftPanel", id));
        // Rows 8 to 10 keep a null button pointer, so any loop over receiveRewardButton must step
        // around them.
        if (id < 8 || id >= kFirstPlayGift)
            receiveRewardButton[id] = &layout.bind<engine::Button>(MenuControls::row("receiveRewardButton", id));
    }
    for (int i = 0; i < kPlayGifts; ++i) giftQuestLabel[i] = &layout.bind<engine::Label>(MenuControls::row("giftQuestLabel", i));

    // The helper is used only while binding. The stored click handler copies this and the member
    // pointer, so it holds no reference to the helper or the layout.
    const auto claim = [&](int id, void (GiftMenu::*handler)()) {
        MenuControls::onClick(layout, MenuControls::row("receiveRewardButton", id), [this, handler] { (this->*handler)(); });
    };
    claim(kCashGift, &GiftMenu::receiveGiftBuyCashFirstTime);
    claim(kCoinGift, &GiftMenu::receiveGiftBuyCoinFirstTime);
    claim(kTrailerGlimmerwickGift, &GiftMenu::watchTrailerGlimmerwick);
    claim(kTrailerZDVGift, &GiftMenu::watchTrailerZDV);
    claim(kFanPageGift, &GiftMenu::visitFanPage);
    claim(11, &GiftMenu::receiveGiftCareer);
    claim(12, &GiftMenu::receiveGiftClassic);
    claim(13, &GiftMenu::receiveGiftTimeTrial);
    claim(14, &GiftMenu::receiveGiftElimination);
    claim(15, &GiftMenu::receiveGiftCheckPoint);
    claim(16, &GiftMenu::receiveGiftMultiplayer);
    // The page rows' own buttons, which open the page before its gift can be claimed.
    MenuControls::onClick(layout, "watchTrailerGlimmerwick", [this] { watchTrailerGlimmerwick(); });
    MenuControls::onClick(layout, "watchTrailerZDV", [this] { watchTrailerZDV(); });
    MenuControls::onClick(layout, "visitFanPage", [this] { visitFanPage(); });
    MenuControls::onClick(layout, "rateGame", [this] { rateGame(); });
    MenuControls::onClick(layout, "moreGames_1", [this] { moreGames_1(); });
    MenuControls::onClick(layout, "moreGames_2", [this] { moreGames_2(); });
    MenuControls::onClick(layout, "btnEarnCoin", [this] { EarnCoinClick(); });
    MenuControls::onClick(layout, "btnDaily", [this] { DailyPanelOnClick(); });
    MenuControls::onClick(layout, "Back", [this] { Back(); });
    audioSource = MainMenuSound::addSource(gameObject(), "audioSource", MainMenuSound::kMenuMusic, true);
    click = MainMenuSound::addSource(gameObject(), "click", MainMenuSound::kClickSound, false);
}

void GiftMenu::start() {
    ProfileManager::init();
    DailyBonusProfile& bonus = *ProfileManager::dailyBonusProfile;
    // A profile with no login counted yet is moved to 1 before the strip is set up from that
    // number.
    if (bonus.NumberLogin() == 0) bonus.NumberLogin(1);
    showTab(true);
    strip.setUp(bonus.NumberLogin());
    audioSource->setVolume(MainMenuSound::musicVolume());
    audioSource->play();
    click->setVolume(MainMenuSound::soundVolume());
    updateLabel();
}

void GiftMenu::update() {
    if (MenuControls::backKeyReleased()) {
        // The key leaves without the click sound that the Back button plays, and skips the row
        // refresh.
        AutoFade::LoadLevel("MainMenu");
        return;
    }
    updateInfo();
    checkGift();
}

// Runs every frame, so a payment or a page opened by a handler shows on the rows at the next
// update. It also finishes what pay began: pay hides only the button, and for purchase and race
// gifts the whole row is hidden here.
void GiftMenu::checkGift() {
    const DailyBonusProfile& bonus = *ProfileManager::dailyBonusProfile;
    // Row 0 stays disabled and rows 1 and 2 stay hidden whatever the profiles say.
    receiveRewardButton[0]->setEnabled(false);
    giftPanel[1]->hide();
    giftPanel[2]->hide();

    for (const auto& [id, flag] : {std::pair{kCashGift, bonus.FirstCash()}, std::pair{kCoinGift, bonus.FirstMoney()}}) {
        // Without the purchase the row stays visible with a disabled button, so the player can see
        // what the gift is for.
        if (!flag) {
            receiveRewardButton[id]->setEnabled(false);
        } else if (received(id)) {
            receiveRewardButton[id]->hide();
            giftPanel[id]->hide();
        } else {
            receiveRewardButton[id]->show();
            receiveRewardButton[id]->setEnabled(true);
        }
    }

    for (const auto& [id, flag] : {std::pair{kTrailerGlimmerwickGift, isWatchTuvelTrailer}, std::pair{kTrailerZDVGift, isWatchZDVTrailer},
                                   std::pair{kFanPageGift, isVisitFanpage}}) {
        // The fan page row shows the steps: its claim button is disabled at first, enabled once
        // the page has opened, and hidden once the 500 coins are paid.
        if (received(id)) {
            // The row stays so that its page can still be opened.
            receiveRewardButton[id]->hide();
        } else {
            receiveRewardButton[id]->show();
            receiveRewardButton[id]->setEnabled(flag);
        }
    }

    for (int i = 0; i < kPlayGifts; ++i) {
        const int id = kFirstPlayGift + i, counter = playCounter(i);
        // The count is not capped at the goal, so 14 races read as 14/10.
        giftQuestLabel[i]->setText(std::to_string(counter) + "/" + std::to_string(kRacesPerGift));
        if (counter < kRacesPerGift) {
            receiveRewardButton[id]->setEnabled(false);
        } else if (received(id)) {
            receiveRewardButton[id]->hide();
            giftPanel[id]->hide();
        }
    }
}

// The last step of every claim. It tests nothing itself, so a caller must already have checked the
// condition and the received mark, or the gift would be paid twice.
void GiftMenu::pay(int giftID, int coins) {
    // The button goes first, so that a second press in the same frame finds nothing to press.
    receiveRewardButton[giftID]->hide();
    UserProfile& user = *ProfileManager::userProfile;
    user.Money(addMoneyClamped(user.Money(), coins));
    // The coins and the received mark are both set before the single flush, so neither is left
    // waiting for a later one.
    ProfileManager::dailyBonusProfile->receiveGift(giftID);
    engine::Preferences::store().flush();
}

void GiftMenu::receiveFirstPurchase(int giftID, bool flag) {
    MainMenuSound::replay(*click);
    // The condition is tested again at the press, so the payment does not depend on the button
    // state drawn in the last frame.
    if (flag && !received(giftID)) pay(giftID, kFirstPurchaseReward);
}

// Serves both the claim button and the page button of a row, so the state decides what a press
// does. The first press opens the page and sets the flag, the next pays 500 coins, and later ones
// just open the page. The flag is a reference because the result must reach the static that
// checkGift reads. If the page fails to open, the flag stays false and the next press tries again.
void GiftMenu::pageGift(int giftID, bool& flag, std::string_view page) {
    MainMenuSound::replay(*click);
    if (!flag) {
        // Only a page that really opened earns its gift.
        flag = openLink(page);
    } else if (!received(giftID)) {
        pay(giftID, kPageReward);
    } else {
        openLink(page);
    }
}

void GiftMenu::receivePlayGift(int giftID) {
    MainMenuSound::replay(*click);
    // The subtraction turns the gift id into a counter index: gift 14 gives 3, the elimination
    // count. An id below 11 would index before the array.
    if (playCounter(giftID - kFirstPlayGift) < kRacesPerGift || received(giftID)) return;
    pay(giftID, kPlayReward);
}

void GiftMenu::receiveGiftBuyCashFirstTime() { receiveFirstPurchase(kCashGift, ProfileManager::dailyBonusProfile->FirstCash()); }
void GiftMenu::receiveGiftBuyCoinFirstTime() { receiveFirstPurchase(kCoinGift, ProfileManager::dailyBonusProfile->FirstMoney()); }
void GiftMenu::watchTrailerGlimmerwick() { pageGift(kTrailerGlimmerwickGift, isWatchTuvelTrailer, kTrailerGlimmerwickPage); }
void GiftMenu::watchTrailerZDV() { pageGift(kTrailerZDVGift, isWatchZDVTrailer, kTrailerZDVPage); }
void GiftMenu::visitFanPage() { pageGift(kFanPageGift, isVisitFanpage, kFanPage); }
void GiftMenu::receiveGiftCareer() { receivePlayGift(11); }
void GiftMenu::receiveGiftClassic() { receivePlayGift(12); }
void GiftMenu::receiveGiftTimeTrial() { receivePlayGift(13); }
void GiftMenu::receiveGiftElimination() { receivePlayGift(14); }
void GiftMenu::receiveGiftCheckPoint() { receivePlayGift(15); }
void GiftMenu::receiveGiftMultiplayer() { receivePlayGift(16); }

void GiftMenu::rateGame() {
    MainMenuSound::replay(*click);
    openLink(kRatePage);
}

void GiftMenu::moreGames_1() { MainMenuSound::replay(*click); }
void GiftMenu::moreGames_2() { MainMenuSound::replay(*click); }

// Only the button of the closed tab can be pressed, so the two panels are never visible together
// and a press always switches.
void GiftMenu::showTab(bool earnCoinTab) {
    earnCoin->setVisible(earnCoinTab);
    dailyPanel->setVisible(!earnCoinTab);
    btnEarnCoin->setEnabled(!earnCoinTab);
    btnDaily->setEnabled(earnCoinTab);
}

void GiftMenu::EarnCoinClick() {
    MainMenuSound::replay(*click);
    showTab(true);
}

void GiftMenu::DailyPanelOnClick() {
    MainMenuSound::replay(*click);
    showTab(false);
}

void GiftMenu::Back() {
    MainMenuSound::replay(*click);
    AutoFade::LoadLevel("MainMenu");
}

} // namespace vantorel
