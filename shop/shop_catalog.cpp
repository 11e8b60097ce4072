/*
 * Answers lookups by car, colour, booster or level from constant tables and keeps no changing
 * state. Each id is checked or clamped before it subscripts a table, so an unknown one gets a
 * fixed result and cannot read past the end.
 */
#include "shop/shop_catalog.hpp"

#include <algorithm>

#include "data/game_data.hpp"

namespace vantorel {
namespace {

constexpr int kToGamePlay[ShopCatalog::CAR_COUNT] = {0, 2, 1, 10, 9, 4, 14, 11, 7, 6, 13, 5, 8, 12, 3};
// The inverse of kToGamePlay, so a change to one needs the matching change in the other: shop
// index 3 is gameplay id 10, and kToShop[10] is 3.
constexpr int kToShop[ShopCatalog::CAR_COUNT] = {0, 2, 1, 14, 5, 11, 9, 8, 12, 4, 3, 7, 13, 10, 6};
constexpr int kColorPrices[ShopCatalog::COLOR_COUNT] = {0, 2, 2, 3, 2, 3, 3};
constexpr int kBoosterPrices[ShopCatalog::BOOSTER_COUNT] = {6000, 3000, 5000, 10000, 5000, 30000, 10000, 10000};
// Entry 0 is a filler that lets a VIP level index the table directly.
constexpr int kVipPrices[4] = {0, 50000, 100000, 300000};

// Written as shown in the garage, not computed.
constexpr const char* kAccelerationTimes[ShopCatalog::CAR_COUNT][5] = {
    {"4.15", "4.1", "4.02", "4", "3.96"}, {"4.44", "4.37", "4.2", "4.1", "4"},   {"4.8", "4.6", "4.34", "4.2", "4.1"},
    {"4.7", "4.56", "4.39", "4.1", "4"},  {"3.2", "3.11", "3", "2.96", "2.87"},  {"3.4", "3.29", "3.2", "3.08", "2.93"},
    {"3.1", "3.02", "2.96", "2.87", "2.78"}, {"3.2", "3.12", "3", "2.94", "2.88"}, {"2.5", "2.37", "2.2", "2.1", "2"},
    {"3.7", "3.5", "3.32", "3.1", "3.03"}, {"3.7", "3.5", "3.32", "3.21", "3"},  {"2.8", "2.6", "2.4", "2.26", "2.1"},
    {"2.8", "2.65", "2.47", "2.3", "2.1"}, {"3.2", "3", "2.87", "2.6", "2.49"},  {"2.6", "2.41", "2.3", "2.12", "1.96"},
};

} // namespace

int ShopCatalog::toGamePlayCarID(int carShopID) { return carShopID >= 1 && carShopID < CAR_COUNT ? kToGamePlay[carShopID] : 0; }
int ShopCatalog::toShopCarID(int playerID) { return playerID >= 1 && playerID < CAR_COUNT ? kToShop[playerID] : 0; }

bool ShopCatalog::isCashCar(int carShopID) {
    return carShopID == 2 || carShopID == 8 || carShopID == 12 || carShopID == 13 || carShopID == 14;
}

// Names are looked up by gameplay id, so the shop index is converted first.
std::string ShopCatalog::carName(int carShopID) { return GameData::getNewCarName(toGamePlayCarID(carShopID)); }

const std::array<glm::vec4, ShopCatalog::COLOR_COUNT>& ShopCatalog::palette() {
    // Built on the first call and kept for the program's life, so the returned reference stays
    // valid.
    static const std::array<glm::vec4, COLOR_COUNT> colours = {
        glm::vec4(0.05f, 0.05f, 0.06f, 1), glm::vec4(0.55f, 0.56f, 0.58f, 1), glm::vec4(0.10f, 0.30f, 0.85f, 1),
        glm::vec4(0.10f, 0.62f, 0.22f, 1), glm::vec4(0.95f, 0.77f, 0.10f, 1), glm::vec4(0.93f, 0.93f, 0.93f, 1),
        glm::vec4(0.80f, 0.08f, 0.08f, 1)};
    return colours;
}

int ShopCatalog::colorPrice(int colorID) { return colorID >= 0 && colorID < COLOR_COUNT ? kColorPrices[colorID] : 0; }
int ShopCatalog::boosterPrice(int boosterID) { return boosterID >= 0 && boosterID < BOOSTER_COUNT ? kBoosterPrices[boosterID] : 0; }
int ShopCatalog::vipPrice(int level) { return level >= 1 && level <= 3 ? kVipPrices[level] : 0; }

// An unknown car falls back to row 0 and the level is clamped: (20, 0) gives "4.15" and (1, 9)
// gives "4".
std::string ShopCatalog::accelerationTime(int carShopID, int level) {
    const int car = carShopID >= 0 && carShopID < CAR_COUNT ? carShopID : 0;
    return kAccelerationTimes[car][std::clamp(level, 0, 4)];
}

} // namespace vantorel
