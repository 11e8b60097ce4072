#pragma once

#include "data/base_power_up.hpp"

namespace vantorel {

// Fired, sends the police away and keeps the wanted bar empty while it runs.
class PolicePreventPowerUp : public BasePowerUp {
public:
    // upgradeLevel is the rank 0 to 4; any other rank gives 0 for the rank's number.
    explicit PolicePreventPowerUp(int upgradeLevel);

    std::string ToString() const override;
    // Keeps the wanted bar empty before each tick.
    void update(CarData& carData, float deltaTime) override;
    void usePowerUp(CarData& carData) override;
    void endPowerUpDuration(CarData& carData) override;
    POWER_UP_TYPE getPowerUpType() const override { return POLICE_PREVENT; }
};

} // namespace vantorel
