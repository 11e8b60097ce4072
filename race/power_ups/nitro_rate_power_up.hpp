#pragma once

#include "data/base_power_up.hpp"

namespace vantorel {

// Fired, nitro drains more slowly for 20 s.
class NitroRatePowerUp : public BasePowerUp {
public:
    // upgradeLevel is the rank 0 to 4; any other rank gives 0 for the rank's number.
    explicit NitroRatePowerUp(int upgradeLevel);

    std::string ToString() const override;
    void usePowerUp(CarData& carData) override;
    void endPowerUpDuration(CarData& carData) override;
    POWER_UP_TYPE getPowerUpType() const override { return NITRO_RATE; }

private:
    float nitroRate = 0.0f;
};

} // namespace vantorel
