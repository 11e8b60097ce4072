#pragma once

#include <array>
#include <string>

#include <glm/vec4.hpp>

namespace vantorel {

// The garage's fixed tables: its own order of the cars, which cars cost cash, the colour, booster
// and VIP prices and the acceleration times it shows.
class ShopCatalog {
public:
    static constexpr int CAR_COUNT = 15;
    static constexpr int COLOR_COUNT = 7;
    static constexpr int BOOSTER_COUNT = 8;

    // Shop index to gameplay car id and back; anything outside 1 to 14 gives 0.
    static int toGamePlayCarID(int carShopID);
    static int toShopCarID(int playerID);
    // Shop indices 2, 8, 12, 13 and 14 are paid in cash.
    static bool isCashCar(int carShopID);
    // The garage's name of a shop index: the car's one name.
    static std::string carName(int carShopID);

    // The paint of each colour id: black, grey, blue, green, yellow, white, red. The garage and
    // the race paint from this one palette.
    static const std::array<glm::vec4, COLOR_COUNT>& palette();
    // Colour ids 1 to 6 in cash; black (0) and anything else is free.
    static int colorPrice(int colorID);
    // The colour buttons' names by colour id.
    static constexpr std::array<const char*, COLOR_COUNT> COLOR_BUTTONS = {
        "Button Black", "Button Grey", "Button Blue", "Button Green", "Button Yellow", "Button White", "Button Red"};

    // Booster ids 0 to 7 in coins; 0 outside.
    static int boosterPrice(int boosterID);
    // VIP levels 1 to 3 in coins; 0 outside.
    static int vipPrice(int level);

    // The acceleration time by shop index and level, as shown ("4.15"); level clamped to 0..4.
    static std::string accelerationTime(int carShopID, int level);
};

} // namespace vantorel
