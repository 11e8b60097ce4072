/*
 * Tests the per-car tables for performance, upgrade prices and purchase prices, both at known
 * cells and through rules that hold across the whole table. The getters are put into small arrays
 * of named functions, so one loop body can run the same rule over several columns. Performance and
 * price getters need separate arrays because one group returns float and the other int. The
 * arguments are a car index and an upgrade level, and each group has its own answer for an index
 * outside the table.
 */
#include <algorithm>
#include <functional>
#include <iterator>

#include <gtest/gtest.h>

#include "data/all_car_description.hpp"
#include "data/game_data.hpp"

namespace vantorel {
namespace {

using Getter = std::function<float(int, int)>;
using PriceGetter = std::function<int(int, int)>;

struct PerformanceCase {
    const char* name;
    Getter get;
    float fallback;
};

// Each row carries its own fallback because the columns differ in scale: a bad index gives 200 for
// speed but 10 for nitro.
const PerformanceCase PERFORMANCE[] = {
    {"speed", AllCarDescription::getCarSpeed, 200.0f},
    {"acceleration", AllCarDescription::getCarAcceleration, 1.0f},
    {"handling", AllCarDescription::getCarHandling, 1.0f},
    {"nitro", AllCarDescription::getCarNitro, 10.0f},
};

struct PriceCase {
    const char* name;
    PriceGetter get;
};

const PriceCase UPGRADE_PRICES[] = {
    {"speed", AllCarDescription::getCarSpeedUpgradePrice},
    {"handling", AllCarDescription::getCarHandlingUpgradePrice},
    {"acceleration", AllCarDescription::getCarAccelerationUpgradePrice},
    {"nitro", AllCarDescription::getCarNitroUpgradePrice},
};

TEST(AllCarDescription, CellsOfTheWorkedExamples) {
    EXPECT_EQ(AllCarDescription::getCarSpeed(GameData::ASTON_MARTIN_DB9, 0), 250.0f);
    EXPECT_EQ(AllCarDescription::getCarNitro(GameData::BUGATTI_VEYRON, 2), 13.0f); // the row skips 12
    EXPECT_EQ(AllCarDescription::getCarSpeed(GameData::PAGANI_ZONDA, 4), 400.0f);
    EXPECT_EQ(AllCarDescription::getCarHandling(GameData::POLICE, 4), 0.97f);
    // Single precision: the cell is the float nearest to 0.85, not a double rounded later.
    EXPECT_EQ(AllCarDescription::getCarAcceleration(GameData::ASTON_MARTIN_DB9, 0), 0.85f);
    EXPECT_EQ(AllCarDescription::getCarSpeedUpgradePrice(GameData::BUGATTI_VEYRON, 4), 12250);
    EXPECT_EQ(AllCarDescription::getCarNitroUpgradePrice(GameData::PORSCHE_911, 2), 3150);
}

TEST(AllCarDescription, PerformanceOutsideTheTableGivesTheDefault) {
    // Either index alone is enough to leave the table: {0, 5} and {13, 99} have a known car with a
    // bad level, {15, 0} and {-1, 2} a bad car with a valid level.
    const int outside[][2] = {{0, 5}, {0, -1}, {15, 0}, {-1, 2}, {13, 99}};
    for (const PerformanceCase& c : PERFORMANCE) {
        for (const auto& cell : outside) {
            EXPECT_EQ(c.get(cell[0], cell[1]), c.fallback) << c.name << " car " << cell[0] << " level " << cell[1];
        }
    }
}

TEST(AllCarDescription, EveryUpgradeLevelImprovesEveryValueOfEveryCar) {
    for (const PerformanceCase& c : PERFORMANCE) {
        for (int car = 0; car < AllCarDescription::NUMBER_CAR; ++car) {
            // Starts at 1 since each level is compared with the one below. The comparison is
            // strict, so two equal neighbouring cells would fail.
            for (int level = 1; level < AllCarDescription::NUMBER_LEVEL; ++level) {
                EXPECT_GT(c.get(car, level), c.get(car, level - 1)) << c.name << " car " << car << " level " << level;
            }
        }
    }
}

TEST(AllCarDescription, UpgradePricesRiseAndFallBackOutsideTheTable) {
    for (const PriceCase& c : UPGRADE_PRICES) {
        for (int car = 0; car < AllCarDescription::NUMBER_CAR; ++car) {
            EXPECT_EQ(c.get(car, 0), 0) << c.name << " car " << car;
            EXPECT_EQ(c.get(car, 5), 0) << c.name << " car " << car; // asked at full upgrade
            EXPECT_GT(c.get(car, 1), 0) << c.name << " car " << car;
            // Level 1 has no paid step below it and was checked against zero above, so the rising
            // comparison starts at 2.
            for (int level = 2; level <= 4; ++level) {
                EXPECT_GT(c.get(car, level), c.get(car, level - 1)) << c.name << " car " << car << " level " << level;
            }
        }
        // An unknown car costs 200 whatever the level, 0 and 5 included.
        for (int level : {0, 2, 5}) {
            EXPECT_EQ(c.get(15, level), 200) << c.name;
            EXPECT_EQ(c.get(-1, level), 200) << c.name;
        }
    }
}

TEST(AllCarDescription, PurchasePrices) {
    EXPECT_EQ(AllCarDescription::getCarPrice(GameData::ASTON_MARTIN_DB9), 0.0f);
    EXPECT_EQ(AllCarDescription::getCarPrice(15), 10000.0f);
    EXPECT_EQ(AllCarDescription::getCarPrice(-1), 10000.0f);
    EXPECT_EQ(AllCarDescription::getCarPrice(GameData::FERRARI_FXX), 385600.0f);
    // The garage sells five cars for cash: theirs are the only small prices.
    const int cashCars[] = {GameData::AUDI_R8, GameData::BUGATTI_VEYRON, GameData::LAMBORGHINI_SESTO_ELEMENTO,
                            GameData::LAMBORGHINI_VENENO, GameData::PAGANI_ZONDA};
    // Starts at 1 because the free car would fail both checks below: its price is under 1000
    // without being a cash car, and it isn't above zero.
    for (int car = 1; car < AllCarDescription::NUMBER_CAR; ++car) {
        const bool cash = std::find(std::begin(cashCars), std::end(cashCars), car) != std::end(cashCars);
        const float price = AllCarDescription::getCarPrice(car);
        // Comparing the two booleans tests both directions: a listed car must cost less than 1000,
        // and an unlisted one must cost 1000 or more.
        EXPECT_EQ(price < 1000.0f, cash) << "car " << car << " price " << price;
        EXPECT_GT(price, 0.0f) << "car " << car;
    }
}

} // namespace
} // namespace vantorel
