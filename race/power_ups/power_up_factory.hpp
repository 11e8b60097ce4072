#pragma once

#include <memory>

#include "data/base_power_up.hpp"

namespace vantorel {

// Rebuilds a power-up from its stored record: the kind named by t, at rank l.
class PowerUpFactory {
public:
    // Null (and a log line) for a kind outside 0 to 5.
    static std::shared_ptr<BasePowerUp> build(const BasePowerUpData& data);
};

} // namespace vantorel
