#pragma once

namespace vantorel {

// Performance and price of every car by upgrade level. Cars are GameData::CAR_NAME values 0 to
// 14, upgrade levels 0 to 4 (upgrade prices: the level being bought, 1 to 4). Anything outside
// the table answers a fixed default.
class AllCarDescription {
public:
    static constexpr int NUMBER_CAR = 15;
    static constexpr int NUMBER_LEVEL = 5;

    static float getCarSpeed(int carName, int upgradeLevel);        // km/h; 200 outside
    static float getCarAcceleration(int carName, int upgradeLevel); // 1.0 outside
    static float getCarHandling(int carName, int upgradeLevel);     // 1.0 outside
    static float getCarNitro(int carName, int upgradeLevel);        // 10 outside
    static float getCarPrice(int carName);                          // 10000 outside

    // 200 for a car outside 0 to 14, else 0 for a level outside 1 to 4.
    static int getCarSpeedUpgradePrice(int carName, int upgradeLevel);
    static int getCarHandlingUpgradePrice(int carName, int upgradeLevel);
    static int getCarAccelerationUpgradePrice(int carName, int upgradeLevel);
    static int getCarNitroUpgradePrice(int carName, int upgradeLevel);
};

} // namespace vantorel
