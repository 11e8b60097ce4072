#pragma once

#include "data/base_power_up.hpp"

namespace vantorel {

// Fired, nitro lifts the top speed by 1.3 instead of 1.2.
class NitroMultiplierPowerUp : public BasePowerUp {
public:
    // upgradeLevel is the rank 0 to 4; any other rank gives 0 for the rank's number.
    explicit NitroMultiplierPowerUp(int upgradeLevel);

    std::string ToString() const override;
    void usePowerUp(CarData& carData) override;
    void endPowerUpDuration(CarData& carData) override;
    POWER_UP_TYPE getPowerUpType() const override { return NITRO_MULTIPLIER; }
};

} // namespace vantorel
