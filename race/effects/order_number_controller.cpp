#include "race/effects/order_number_controller.hpp"

namespace vantorel {

void OrderNumberController::activateNumber(int order) {
    // Asked every frame, mostly for the digit already shown: that one is left alone rather than
    // hidden and shown again, which would run its disable and enable callbacks each frame.
    engine::GameObject* shown =
        order >= 0 && order < static_cast<int>(orderNumber.size()) ? orderNumber[order] : nullptr;
    for (i = 0; i < static_cast<int>(orderNumber.size()); ++i)
        if (orderNumber[i] && orderNumber[i] != shown) orderNumber[i]->setActive(false);
    if (shown) shown->setActive(true);
}

void OrderNumberController::deactivateAllNumber() {
    for (i = 0; i < static_cast<int>(orderNumber.size()); ++i)
        if (orderNumber[i]) orderNumber[i]->setActive(false);
}

} // namespace vantorel
