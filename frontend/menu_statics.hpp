#pragma once

#include <string>

namespace vantorel {

// What the menu screens hand each other across scene loads. It lives below every screen that
// reads or writes it (the garage and payment screens included), so that no screen has to reach
// up to another; each owning screen also shows it under its own name (MainMenu::isLoadingShop,
// BaseHeaderMenu::isJoinInvitedRoom, ...).
struct MenuStatics {
    // The return scene every screen starts with.
    static constexpr const char* kDefaultReturnScene = "MainMenu";

    // MainMenu.isLoadingShop: the garage is open for browsing, so its Race button is off.
    static bool isLoadingShop;
    // PaymentMenu.previousLevel, FreeCoin.previousLevel, OfferMenu.previousLevel: the scene each
    // of those screens goes back to.
    static std::string paymentPreviousLevel;
    static std::string freeCoinPreviousLevel;
    static std::string offerPreviousLevel;
    // UserInfoScripts.isLoadingTitle: the achievements screen opens on its title tab.
    static bool isLoadingTitle;
    // BaseHeaderMenu.isJoinInvitedRoom: the internet lobby was opened to join an invitation.
    static bool isJoinInvitedRoom;

    static void resetForTests();
};

} // namespace vantorel
