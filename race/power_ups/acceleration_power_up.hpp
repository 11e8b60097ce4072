#pragma once

#include "data/base_power_up.hpp"

namespace vantorel {

// Fired, the car's acceleration factor recovers a hundred times faster.
class AccelerationPowerUp : public BasePowerUp {
public:
    // upgradeLevel is the rank 0 to 4; any other rank gives 0 for the rank's number.
    explicit AccelerationPowerUp(int upgradeLevel);

    std::string ToString() const override;
    void usePowerUp(CarData& carData) override;
    void endPowerUpDuration(CarData& carData) override;
    POWER_UP_TYPE getPowerUpType() const override { return ACCELERATION; }
};

} // namespace vantorel
