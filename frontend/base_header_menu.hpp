#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/component.hpp"
#include "engine/ui/tween.hpp"
#include "frontend/menu_statics.hpp"

namespace engine {
class Button;
class Control;
class Label;
class UiLayout;
} // namespace engine

namespace vantorel {

class FacebookAvatar;

// The header base of the menu screens: the strip of stars, coins, cash and the player's name,
// the header buttons (buy coins, buy cash, VIP, free coins, player card, the invitation toast),
// and the screen-view ping when the screen's controller is enabled.
//
// A screen derives from it, includes "parts/Header" in its layout, calls bindHeader from its
// bindControls, and calls updateInfo from its per-frame step.
class BaseHeaderMenu : public engine::Component {
public:
    // The social-network picture record; nothing assigns it.
    static std::shared_ptr<FacebookAvatar> avatar;
    static inline bool& isJoinInvitedRoom = MenuStatics::isJoinInvitedRoom;

    static constexpr float kInviteSeconds = 15.0f;
    static constexpr float kLinkNoticeSeconds = 4.0f;

    engine::Label* starLabel = nullptr;
    engine::Label* moneyLabel = nullptr;
    engine::Label* diamondLabel = nullptr;
    engine::Label* playerNameLabel = nullptr;
    engine::Button* messageButton = nullptr;
    engine::Label* inviteMessage = nullptr;
    engine::TweenVec3* messageAnimation = nullptr;
    engine::Control* linkNotice = nullptr;

    // The header's labels and toast, and its buttons "addMoney", "addDiamond", "buyVIP",
    // "freeMoney", "editUserInfo"; the toast's "messageButton" joins the invited room.
    void bindHeader(engine::UiLayout& layout);

    // Rewrites a number label only when its value changed since the last write (the first call
    // writes all), and the name label with any of them.
    void updateInfo();

    void addMoney();
    void addDiamond();
    void buyVIP();
    void freeMoney();
    void editUserInfo();
    void joinInvitedRoom();
    // Opens an outside link; when nothing on the machine opens it, says so on the screen for
    // kLinkNoticeSeconds of real time instead of only logging it. True when it opened.
    bool openLink(std::string_view url);

    // The stores, then the ping "<scene>,Level:<highest level>".
    void onEnable() override;

    // The return-scene rule: the target keeps its value while the current scene is the payment
    // or the free-coin screen, else it becomes the current scene.
    static void rememberReturnScene(std::string& previousLevel);
    // Back from the payment or free-coin screen: only a return to the garage makes it a browse
    // (a later race trip's garage keeps Race).
    static void returnTo(const std::string& previousLevel);

protected:
    // Raises the invitation toast; it goes after kInviteSeconds of real time.
    void showInvite(const std::string& text);

private:
    int star = -1;
    int money = -1;
    int diamond = -1;
    bool isShowInvite = false;
    float lastShowInvite = 0.0f;
    float linkNoticeShownAt = -1.0f;
};

} // namespace vantorel
