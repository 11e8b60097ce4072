#pragma once

#include "data/base_power_up.hpp"

namespace vantorel {

// Fired, fills the nitro bar by its amount; it runs for one frame.
class NitroTankPowerUp : public BasePowerUp {
public:
    // upgradeLevel is the rank 0 to 4; any other rank gives 0 for the rank's number.
    explicit NitroTankPowerUp(int upgradeLevel);

    std::string ToString() const override;
    // Its duration is 0: the share left is always whole.
    float getPercent() const override;
    void usePowerUp(CarData& carData) override;
    void endPowerUpDuration(CarData& carData) override;
    POWER_UP_TYPE getPowerUpType() const override { return NITRO_TANK; }
};

} // namespace vantorel
