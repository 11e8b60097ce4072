#include "race/effects/order_number_controller.hpp"

namespace vantorel {

void OrderNumberController::activateNumber(int order) {
    deactivateAllNumber();
    if (order >= 0 && order < static_cast<int>(orderNumber.size()) && orderNumber[order])
        orderNumber[order]->setActive(true);
}

void OrderNumberController::deactivateAllNumber() {
    for (i = 0; i < static_cast<int>(orderNumber.size()); ++i)
        if (orderNumber[i]) orderNumber[i]->setActive(false);
}

} // namespace vantorel
