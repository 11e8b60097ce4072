#pragma once

#include "data/base_power_up.hpp"

namespace vantorel {

// Fired, the player's thrust is no longer cut while drifting or steering hard.
class HandlingPowerUp : public BasePowerUp {
public:
    // upgradeLevel is the rank 0 to 4; any other rank gives 0 for the rank's number.
    explicit HandlingPowerUp(int upgradeLevel);

    std::string ToString() const override;
    void usePowerUp(CarData& carData) override;
    void endPowerUpDuration(CarData& carData) override;
    POWER_UP_TYPE getPowerUpType() const override { return HANDLING; }

private:
    float initialHandlingFactor = 0.0f;
};

} // namespace vantorel
