/*
 * Defines the values that menu screens share across scene loads, along with their starting state.
 */
#include "frontend/menu_statics.hpp"

namespace vantorel {

bool MenuStatics::isLoadingShop = false;
std::string MenuStatics::paymentPreviousLevel = kDefaultReturnScene;
std::string MenuStatics::freeCoinPreviousLevel = kDefaultReturnScene;
std::string MenuStatics::offerPreviousLevel = kDefaultReturnScene;
bool MenuStatics::isLoadingTitle = false;
bool MenuStatics::isJoinInvitedRoom = false;

// Must repeat the initial values above; a new static needs a line here too, or it carries over
// between tests.
void MenuStatics::resetForTests() {
    isLoadingShop = false;
    paymentPreviousLevel = kDefaultReturnScene;
    freeCoinPreviousLevel = kDefaultReturnScene;
    offerPreviousLevel = kDefaultReturnScene;
    isLoadingTitle = false;
    isJoinInvitedRoom = false;
}

} // namespace vantorel
