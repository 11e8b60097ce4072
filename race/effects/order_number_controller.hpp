#pragma once

#include <vector>

#include "engine/core/component.hpp"

namespace vantorel {

// The place digit over a car: one object per digit, first place first.
class OrderNumberController : public engine::Component {
public:
    std::vector<engine::GameObject*> orderNumber;
    int i = 0;

    // Shows digit object `order` alone (an order outside the digits shows none).
    void activateNumber(int order);
    void deactivateAllNumber();
};

} // namespace vantorel
