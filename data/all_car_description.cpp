/*
 * Answers what a car can do and what it costs from constant tables indexed by car and upgrade
 * level. The public functions each pick a table and pass it to one of two shared lookups,
 * performance() or upgradePrice(), which check the indexes before touching memory; the purchase
 * price has no level and does its own check. Nothing is stored or changed, so calls can come in
 * any order. The row order is the contract: row n in every table must describe car n, and the
 * names beside the rows are comments that the compiler does not check.
 */
#include "data/all_car_description.hpp"

namespace vantorel {
namespace {

using FloatRow = float[AllCarDescription::NUMBER_LEVEL];
// Upgrade prices of levels 1 to 4.
using PriceRow = int[AllCarDescription::NUMBER_LEVEL - 1];

// Below every entry in SPEED, whose lowest is 250, so a result of 200 shows that an index was out
// of range. The acceleration and nitro fallbacks also occur as real table values and give no such
// hint.
constexpr float DEFAULT_SPEED = 200.0f;
constexpr float DEFAULT_ACCELERATION = 1.0f;
// Equal to the best handling in the table, reached by FERRARI_FXX and PAGANI_ZONDA at level 4, so
// a bad index yields a car that handles as well as any.
constexpr float DEFAULT_HANDLING = 1.0f;
constexpr float DEFAULT_NITRO = 10.0f;
constexpr float DEFAULT_PRICE = 10000.0f;
// Used only for an unknown car. A known car with a level that cannot be bought gets 0 instead.
constexpr int DEFAULT_UPGRADE_PRICE = 200;

// Columns are upgrade levels 0 to 4, and each row rises from left to right. The array bound
// rejects surplus rows but fills absent ones with zeros, so raising NUMBER_CAR to 16 without a new
// row here would compile and give car 15 a speed of 0. Raising NUMBER_LEVEL has the same effect on
// the new column. This applies to every table below.
constexpr FloatRow SPEED[AllCarDescription::NUMBER_CAR] = {
    { 250.0f,  255.0f,  260.0f,  270.0f,  280.0f}, // ASTON_MARTIN_DB9
    { 265.0f,  270.0f,  280.0f,  290.0f,  305.0f}, // AUDI_R8
    { 255.0f,  260.0f,  270.0f,  280.0f,  290.0f}, // BMW_i8
    { 380.0f,  390.0f,  400.0f,  410.0f,  420.0f}, // BUGATTI_VEYRON
    { 285.0f,  296.0f,  309.0f,  320.0f,  333.0f}, // FERRARI_458_ITALIA
    { 320.0f,  330.0f,  340.0f,  350.0f,  365.0f}, // FERRARI_FXX
    { 290.0f,  305.0f,  320.0f,  338.0f,  360.0f}, // LAMBORGHINI_LP560
    { 290.0f,  300.0f,  316.0f,  330.0f,  350.0f}, // LAMBORGHINI_SESTO_ELEMENTO
    { 330.0f,  340.0f,  355.0f,  370.0f,  385.0f}, // LAMBORGHINI_VENENO
    { 270.0f,  280.0f,  291.0f,  315.0f,  327.0f}, // MARUSSIA_B2
    { 270.0f,  280.0f,  291.0f,  315.0f,  327.0f}, // MASERATI_GRAN_TURISMO
    { 280.0f,  290.0f,  311.0f,  322.0f,  335.0f}, // MERCEDES_BENZ_SLS
    { 350.0f,  360.0f,  370.0f,  385.0f,  400.0f}, // PAGANI_ZONDA
    { 300.0f,  310.0f,  320.0f,  335.0f,  350.0f}, // POLICE
    { 285.0f,  300.0f,  311.0f,  328.0f,  340.0f}, // PORSCHE_911
};

// Steps are uneven, so the levels cannot be replaced by a base value and a fixed increment:
// FERRARI_FXX gains 0.2 three times and then 0.1.
constexpr FloatRow ACCELERATION[AllCarDescription::NUMBER_CAR] = {
    {  0.85f,    0.9f,   0.95f,    1.0f,   1.05f}, // ASTON_MARTIN_DB9
    {   1.0f,   1.05f,    1.1f,   1.15f,    1.2f}, // AUDI_R8
    {   0.9f,   0.95f,    1.0f,   1.05f,    1.1f}, // BMW_i8
    {   1.0f,    1.1f,    1.2f,    1.3f,    1.4f}, // BUGATTI_VEYRON
    {   0.9f,   0.95f,    1.0f,    1.1f,    1.2f}, // FERRARI_458_ITALIA
    {   1.0f,    1.2f,    1.4f,    1.6f,    1.7f}, // FERRARI_FXX
    {   1.0f,    1.1f,    1.2f,    1.3f,    1.4f}, // LAMBORGHINI_LP560
    {   0.9f,   0.95f,    1.0f,    1.1f,    1.2f}, // LAMBORGHINI_SESTO_ELEMENTO
    {   1.2f,    1.3f,    1.4f,    1.5f,    1.6f}, // LAMBORGHINI_VENENO
    {   0.9f,    1.0f,    1.1f,   1.15f,    1.2f}, // MARUSSIA_B2
    {   0.9f,   0.95f,    1.0f,    1.1f,   1.15f}, // MASERATI_GRAN_TURISMO
    {   0.9f,    1.0f,    1.1f,    1.2f,    1.3f}, // MERCEDES_BENZ_SLS
    {   1.3f,    1.4f,    1.5f,    1.6f,    1.7f}, // PAGANI_ZONDA
    {   1.0f,    1.1f,    1.2f,    1.3f,    1.4f}, // POLICE
    {   0.9f,    1.0f,    1.1f,    1.2f,    1.3f}, // PORSCHE_911
};

// Handling does not follow speed. BUGATTI_VEYRON is the fastest car at every level and has the
// lowest handling at every level, so changing one table alone shifts that balance.
constexpr FloatRow HANDLING[AllCarDescription::NUMBER_CAR] = {
    {   0.7f,   0.75f,    0.8f,   0.85f,    0.9f}, // ASTON_MARTIN_DB9
    {   0.7f,    0.8f,   0.85f,    0.9f,   0.95f}, // AUDI_R8
    {  0.72f,   0.77f,   0.82f,   0.87f,   0.92f}, // BMW_i8
    {   0.5f,    0.6f,   0.65f,    0.7f,   0.75f}, // BUGATTI_VEYRON
    {  0.77f,   0.82f,   0.87f,   0.92f,   0.97f}, // FERRARI_458_ITALIA
    {   0.8f,   0.85f,    0.9f,   0.95f,    1.0f}, // FERRARI_FXX
    {  0.74f,   0.79f,   0.84f,   0.89f,   0.94f}, // LAMBORGHINI_LP560
    {   0.7f,   0.75f,    0.8f,   0.85f,    0.9f}, // LAMBORGHINI_SESTO_ELEMENTO
    {   0.6f,   0.65f,    0.7f,   0.75f,    0.8f}, // LAMBORGHINI_VENENO
    {  0.71f,   0.76f,   0.81f,   0.86f,   0.91f}, // MARUSSIA_B2
    {  0.71f,   0.76f,   0.81f,   0.86f,   0.91f}, // MASERATI_GRAN_TURISMO
    {  0.73f,   0.78f,   0.83f,   0.88f,   0.93f}, // MERCEDES_BENZ_SLS
    {   0.8f,   0.85f,    0.9f,   0.95f,    1.0f}, // PAGANI_ZONDA
    {  0.77f,   0.82f,   0.87f,   0.92f,   0.97f}, // POLICE
    {  0.75f,    0.8f,   0.85f,    0.9f,   0.95f}, // PORSCHE_911
};

// Each level adds 1, except for two steps of 2: BUGATTI_VEYRON from level 1 to 2 (11 to 13) and
// LAMBORGHINI_VENENO from level 3 to 4 (13 to 15).
constexpr FloatRow NITRO[AllCarDescription::NUMBER_CAR] = {
    {   5.0f,    6.0f,    7.0f,    8.0f,    9.0f}, // ASTON_MARTIN_DB9
    {   6.0f,    7.0f,    8.0f,    9.0f,   10.0f}, // AUDI_R8
    {   5.0f,    6.0f,    7.0f,    8.0f,    9.0f}, // BMW_i8
    {  10.0f,   11.0f,   13.0f,   14.0f,   15.0f}, // BUGATTI_VEYRON
    {   7.0f,    8.0f,    9.0f,   10.0f,   11.0f}, // FERRARI_458_ITALIA
    {  10.0f,   11.0f,   12.0f,   13.0f,   14.0f}, // FERRARI_FXX
    {   9.0f,   10.0f,   11.0f,   12.0f,   13.0f}, // LAMBORGHINI_LP560
    {   9.0f,   10.0f,   11.0f,   12.0f,   13.0f}, // LAMBORGHINI_SESTO_ELEMENTO
    {  10.0f,   11.0f,   12.0f,   13.0f,   15.0f}, // LAMBORGHINI_VENENO
    {   7.0f,    8.0f,    9.0f,   10.0f,   11.0f}, // MARUSSIA_B2
    {   6.0f,    7.0f,    8.0f,    9.0f,   10.0f}, // MASERATI_GRAN_TURISMO
    {   8.0f,    9.0f,   10.0f,   11.0f,   12.0f}, // MERCEDES_BENZ_SLS
    {  11.0f,   12.0f,   13.0f,   14.0f,   15.0f}, // PAGANI_ZONDA
    {   9.0f,   10.0f,   11.0f,   12.0f,   13.0f}, // POLICE
    {   8.0f,    9.0f,   10.0f,   11.0f,   12.0f}, // PORSCHE_911
};

// Holds bare amounts with no unit: six entries are 800 or less and the other nine are 40550 or
// more, so the numbers alone do not rank the cars. Car 0 costs 0 and is also the one that
// CarProfileData marks as bought on a first run.
constexpr float PRICE[AllCarDescription::NUMBER_CAR] = {
    0.0f, // ASTON_MARTIN_DB9
    15.0f, // AUDI_R8
    40550.0f, // BMW_i8
    800.0f, // BUGATTI_VEYRON
    87200.0f, // FERRARI_458_ITALIA
    385600.0f, // FERRARI_FXX
    150000.0f, // LAMBORGHINI_LP560
    155.0f, // LAMBORGHINI_SESTO_ELEMENTO
    500.0f, // LAMBORGHINI_VENENO
    75450.0f, // MARUSSIA_B2
    68120.0f, // MASERATI_GRAN_TURISMO
    110540.0f, // MERCEDES_BENZ_SLS
    680.0f, // PAGANI_ZONDA
    255600.0f, // POLICE
    92550.0f, // PORSCHE_911
};

// Four columns for levels 1 to 4, so column 0 is the price of reaching level 1. Level 0 has no
// price and no column.
constexpr PriceRow SPEED_UPGRADE_PRICE[AllCarDescription::NUMBER_CAR] = {
    {  400,  2500,  5500,  7300}, // ASTON_MARTIN_DB9
    {  500,  2000,  5000,  8200}, // AUDI_R8
    {  400,  2500,  4600,  7800}, // BMW_i8
    { 1350,  6550,  9650, 12250}, // BUGATTI_VEYRON
    {  600,  3000,  5700,  9800}, // FERRARI_458_ITALIA
    { 1200,  6000,  9500, 12000}, // FERRARI_FXX
    {  800,  5500,  8500, 11800}, // LAMBORGHINI_LP560
    {  800,  5500,  8500, 11800}, // LAMBORGHINI_SESTO_ELEMENTO
    { 1350,  6150,  9500, 12000}, // LAMBORGHINI_VENENO
    {  600,  3000,  5700,  9700}, // MARUSSIA_B2
    {  600,  3000,  5500,  9700}, // MASERATI_GRAN_TURISMO
    {  800,  4500,  8500, 11800}, // MERCEDES_BENZ_SLS
    { 1350,  6150,  9650, 12000}, // PAGANI_ZONDA
    {  800,  6000,  8500, 12300}, // POLICE
    {  600,  3200,  5700,  9800}, // PORSCHE_911
};

// The price tables run speed, handling, acceleration, nitro, while the performance tables put
// acceleration before handling. They share one type, so the compiler will not notice two swapped
// tables.
constexpr PriceRow HANDLING_UPGRADE_PRICE[AllCarDescription::NUMBER_CAR] = {
    {  200,  1900,  4550,  7060}, // ASTON_MARTIN_DB9
    {  200,  2200,  4500,  8500}, // AUDI_R8
    {  200,  2200,  4050,  7560}, // BMW_i8
    { 1300,  4550,  9750, 13650}, // BUGATTI_VEYRON
    {  300,  3500,  6850,  9250}, // FERRARI_458_ITALIA
    { 1000,  4000,  9500, 13500}, // FERRARI_FXX
    {  600,  4500,  6500, 12000}, // LAMBORGHINI_LP560
    {  500,  4500,  6500, 10000}, // LAMBORGHINI_SESTO_ELEMENTO
    { 1300,  4250,  9500, 13500}, // LAMBORGHINI_VENENO
    {  300,  3500,  6850,  9000}, // MARUSSIA_B2
    {  300,  3500,  6500,  9000}, // MASERATI_GRAN_TURISMO
    {  500,  3500,  6500, 10000}, // MERCEDES_BENZ_SLS
    { 1300,  4250,  9750, 13500}, // PAGANI_ZONDA
    {  600,  4500,  6500, 12700}, // POLICE
    {  300,  3750,  6850,  9250}, // PORSCHE_911
};

// Prices follow the car as well as the level: reaching level 1 costs 200 for ASTON_MARTIN_DB9 and
// 1150 for BUGATTI_VEYRON.
constexpr PriceRow ACCELERATION_UPGRADE_PRICE[AllCarDescription::NUMBER_CAR] = {
    {  200,  2900,  4700,  7700}, // ASTON_MARTIN_DB9
    {  300,  2800,  5800,  8700}, // AUDI_R8
    {  200,  2200,  4200,  8200}, // BMW_i8
    { 1150,  5550,  9550, 13100}, // BUGATTI_VEYRON
    {  400,  3200,  6800,  9560}, // FERRARI_458_ITALIA
    { 1100,  5500,  9000, 12800}, // FERRARI_FXX
    {  550,  4400,  7250, 11200}, // LAMBORGHINI_LP560
    {  600,  4400,  7200, 11200}, // LAMBORGHINI_SESTO_ELEMENTO
    { 1150,  5500,  9110, 12800}, // LAMBORGHINI_VENENO
    {  400,  3200,  6800,  9550}, // MARUSSIA_B2
    {  400,  3200,  6800,  9550}, // MASERATI_GRAN_TURISMO
    {  600,  4400,  7200, 11200}, // MERCEDES_BENZ_SLS
    { 1150,  5500,  9550, 12800}, // PAGANI_ZONDA
    {  550,  4400,  7250, 11700}, // POLICE
    {  400,  3500,  6800,  9560}, // PORSCHE_911
};

// Like the other price tables, each row rises with the level and contains no 0, which leaves 0
// free to mean that there is nothing to buy.
constexpr PriceRow NITRO_UPGRADE_PRICE[AllCarDescription::NUMBER_CAR] = {
    {  300,  2000,  4900,  7250}, // ASTON_MARTIN_DB9
    {  400,  1900,  3900,  6000}, // AUDI_R8
    {  300,  3500,  5400,  7500}, // BMW_i8
    { 1310,  6700,  9350, 14500}, // BUGATTI_VEYRON
    {  500,  3000,  6700,  9700}, // FERRARI_458_ITALIA
    { 1200,  6100,  8800, 13000}, // FERRARI_FXX
    {  700,  4250,  8200, 12000}, // LAMBORGHINI_LP560
    {  700,  4250,  8200, 12000}, // LAMBORGHINI_SESTO_ELEMENTO
    { 1310,  6340,  8800, 13000}, // LAMBORGHINI_VENENO
    {  500,  3000,  6700,  9500}, // MARUSSIA_B2
    {  500,  3000,  6400,  9500}, // MASERATI_GRAN_TURISMO
    {  700,  4250,  8000, 11500}, // MERCEDES_BENZ_SLS
    { 1310,  6340,  9100, 13000}, // PAGANI_ZONDA
    {  700,  4250,  8200, 12000}, // POLICE
    {  500,  3150,  6700,  9700}, // PORSCHE_911
};

// Tests both ends because carName is a signed int: -1 would otherwise pass the upper check and
// index before the table.
bool isCar(int carName) { return carName >= 0 && carName < AllCarDescription::NUMBER_CAR; }

// The table arrives as a pointer to its first row, so the row width is known here but the number
// of rows is not; the check below is the only bound on carName. With SPEED, car 3 at level 4 gives
// 420, while car 3 at level 5 gives the fallback of 200.
float performance(const FloatRow* table, int carName, int upgradeLevel, float fallback) {
    if (!isCar(carName) || upgradeLevel < 0 || upgradeLevel >= AllCarDescription::NUMBER_LEVEL) {
        return fallback;
    }
    return table[carName][upgradeLevel];
}

// Here upgradeLevel is the level to be reached, not the one the car has. A car at level 2 is
// priced by passing 3: for car 0 and speed that is 5500.
int upgradePrice(const PriceRow* table, int carName, int upgradeLevel) {
    // Tested before the level, so an unknown car gets 200 even when its level is invalid too.
    // Swapping the two checks would turn car 20 at level 5 from 200 into 0.
    if (!isCar(carName)) {
        return DEFAULT_UPGRADE_PRICE;
    }
    // Level 0 is the car as bought; the garage asks level 5 once an upgrade is full.
    if (upgradeLevel < 1 || upgradeLevel >= AllCarDescription::NUMBER_LEVEL) {
        // Means that no such upgrade exists, not that it is free.
        return 0;
    }
    // Shifts levels 1 to 4 onto columns 0 to 3. For speed, car 1 at level 4 reads column 3, which
    // is 8200; without the shift, level 4 would read past the end of the row.
    return table[carName][upgradeLevel - 1];
}

} // namespace

float AllCarDescription::getCarSpeed(int carName, int upgradeLevel) {
    return performance(SPEED, carName, upgradeLevel, DEFAULT_SPEED);
}

float AllCarDescription::getCarAcceleration(int carName, int upgradeLevel) {
    return performance(ACCELERATION, carName, upgradeLevel, DEFAULT_ACCELERATION);
}

float AllCarDescription::getCarHandling(int carName, int upgradeLevel) {
    return performance(HANDLING, carName, upgradeLevel, DEFAULT_HANDLING);
}

float AllCarDescription::getCarNitro(int carName, int upgradeLevel) {
    return performance(NITRO, carName, upgradeLevel, DEFAULT_NITRO);
}

// Returned as float without loss, since every price is a whole number well below 16777216, the
// limit up to which a float holds each integer exactly.
float AllCarDescription::getCarPrice(int carName) {
    return isCar(carName) ? PRICE[carName] : DEFAULT_PRICE;
}

int AllCarDescription::getCarSpeedUpgradePrice(int carName, int upgradeLevel) {
    return upgradePrice(SPEED_UPGRADE_PRICE, carName, upgradeLevel);
}

int AllCarDescription::getCarHandlingUpgradePrice(int carName, int upgradeLevel) {
    return upgradePrice(HANDLING_UPGRADE_PRICE, carName, upgradeLevel);
}

int AllCarDescription::getCarAccelerationUpgradePrice(int carName, int upgradeLevel) {
    return upgradePrice(ACCELERATION_UPGRADE_PRICE, carName, upgradeLevel);
}

int AllCarDescription::getCarNitroUpgradePrice(int carName, int upgradeLevel) {
    return upgradePrice(NITRO_UPGRADE_PRICE, carName, upgradeLevel);
}

} // namespace vantorel
