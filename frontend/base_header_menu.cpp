/*
 * Fills the header shared by the menu screens and carries its buttons' presses to other scenes.
 * bindHeader looks up the widgets that the rest of the code writes to, so it has to run before the
 * header can show anything. updateInfo then polls the profile and also ends the invitation toast
 * and the link notice, which have no timers of their own. The purchase buttons leave what is being
 * bought in GameData and the way back in MenuStatics before they ask AutoFade for the next scene.
 */
#include "frontend/base_header_menu.hpp"

#include "data/game_data.hpp"
#include "data/profile_manager.hpp"
#include "data/user_profile.hpp"
#include "engine/core/format.hpp"
#include "engine/core/scene_manager.hpp"
#include "engine/core/time.hpp"
#include "engine/platform/url_opener.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/ui_layout.hpp"
#include "frontend/menu_controls.hpp"
#include "shell/auto_fade.hpp"
#include "shell/google_analytics.hpp"

namespace vantorel {

std::shared_ptr<FacebookAvatar> BaseHeaderMenu::avatar;

// The click handlers capture this, so the screen must live as long as the layout can still call
// them.
void BaseHeaderMenu::bindHeader(engine::UiLayout& layout) {
    starLabel = &layout.bind<engine::Label>("starLabel");
    moneyLabel = &layout.bind<engine::Label>("moneyLabel");
    diamondLabel = &layout.bind<engine::Label>("diamondLabel");
    playerNameLabel = &layout.bind<engine::Label>("playerNameLabel");
    messageButton = &layout.bind<engine::Button>("messageButton");
    inviteMessage = &layout.bind<engine::Label>("inviteMessage");
    messageAnimation = &layout.bindTween<engine::TweenVec3>("messageAnimation");
    linkNotice = &layout.bind<engine::Control>("linkNotice");
    MenuControls::onClick(layout, "addMoney", [this] { addMoney(); });
    MenuControls::onClick(layout, "addDiamond", [this] { addDiamond(); });
    MenuControls::onClick(layout, "buyVIP", [this] { buyVIP(); });
    MenuControls::onClick(layout, "freeMoney", [this] { freeMoney(); });
    MenuControls::onClick(layout, "editUserInfo", [this] { editUserInfo(); });
    MenuControls::onClick(layout, "messageButton", [this] { joinInvitedRoom(); });
}

void BaseHeaderMenu::updateInfo() {
    if (!ProfileManager::userProfile) return;
    const UserProfile& user = *ProfileManager::userProfile;
    // The cached numbers start at -1, so a balance of 0 still counts as a change and is written on
    // the first call.
    auto refresh = [&](int value, int& shown, engine::Label* label) {
        if (value == shown) return;
        shown = value;
        if (label) label->setText(engine::Format::grouped(static_cast<std::int64_t>(value)));
        if (playerNameLabel) playerNameLabel->setText(user.PlayerName());
    };
    refresh(user.getNumberStar(), star, starLabel);
    refresh(user.Money(), money, moneyLabel);
    refresh(user.Diamond(), diamond, diamondLabel);
    // Real time is compared strictly: a toast raised at 100 s is still up at 115 s and goes on the
    // first call after that.
    if (isShowInvite && engine::Time::realtimeSinceStartup() - lastShowInvite > kInviteSeconds) {
        isShowInvite = false;
        if (messageButton) messageButton->hide();
        if (messageAnimation) messageAnimation->stop();
    }
    // -1 means no notice is up, which leaves 0 usable as a start time. Resetting it makes hide run
    // once per notice.
    if (linkNoticeShownAt >= 0.0f && engine::Time::realtimeSinceStartup() - linkNoticeShownAt > kLinkNoticeSeconds) {
        linkNoticeShownAt = -1.0f;
        if (linkNotice) linkNotice->hide();
    }
}

// Another failure while the notice is up restarts its four seconds; a success leaves a notice
// already showing to run out by itself.
bool BaseHeaderMenu::openLink(std::string_view url) {
    if (engine::UrlOpener::open(url)) return true;
    linkNoticeShownAt = engine::Time::realtimeSinceStartup();
    if (linkNotice) linkNotice->show();
    return false;
}

// A second invitation during the toast replaces the text and restarts the fifteen seconds.
void BaseHeaderMenu::showInvite(const std::string& text) {
    isShowInvite = true;
    lastShowInvite = engine::Time::realtimeSinceStartup();
    if (inviteMessage) inviteMessage->setText(text);
    if (messageButton) messageButton->show();
    if (messageAnimation) messageAnimation->play();
}

// Opening the payment screen from CarShop stores CarShop. Pressing addMoney again inside
// PaymentMenu keeps that value; without the test the way back would lead to the payment screen
// itself.
void BaseHeaderMenu::rememberReturnScene(std::string& previousLevel) {
    const std::string& current = engine::SceneManager::activeSceneName();
    if (current != "PaymentMenu" && current != "FreeCoinScene") previousLevel = current;
}

void BaseHeaderMenu::returnTo(const std::string& previousLevel) {
    // The load is requested first, so a refused one leaves isLoadingShop untouched.
    if (AutoFade::LoadLevel(previousLevel) && previousLevel == "CarShop") MenuStatics::isLoadingShop = true;
}

// buyType is 0 for coins, 1 for cash and 2 for VIP. It is written before the load, so it is in
// place when the payment scene starts.
void BaseHeaderMenu::addMoney() {
    GameData::buyType = 0;
    rememberReturnScene(MenuStatics::paymentPreviousLevel);
    AutoFade::LoadLevel("PaymentMenu");
}

void BaseHeaderMenu::addDiamond() {
    GameData::buyType = 1;
    rememberReturnScene(MenuStatics::paymentPreviousLevel);
    AutoFade::LoadLevel("PaymentMenu");
}

void BaseHeaderMenu::buyVIP() {
    GameData::buyType = 2;
    rememberReturnScene(MenuStatics::paymentPreviousLevel);
    AutoFade::LoadLevel("PaymentMenu");
}

void BaseHeaderMenu::freeMoney() {
    rememberReturnScene(MenuStatics::freeCoinPreviousLevel);
    AutoFade::LoadLevel("FreeCoinScene");
}

void BaseHeaderMenu::editUserInfo() { AutoFade::LoadLevel("UserInfo"); }

// The flag is raised before the load is requested, and it stays raised whatever LoadLevel returns.
void BaseHeaderMenu::joinInvitedRoom() {
    isJoinInvitedRoom = true;
    AutoFade::LoadLevel("InternetGameMenu");
}

// init comes first because the profile is dereferenced here without the null test that updateInfo
// makes.
void BaseHeaderMenu::onEnable() {
    ProfileManager::init();
    GoogleAnalytics::LogScreen(engine::SceneManager::activeSceneName() + ",Level:" +
                               std::to_string(ProfileManager::userProfile->getHighestLevel()));
}

} // namespace vantorel
