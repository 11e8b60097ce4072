#pragma once

#include <string>

namespace vantorel {

class UserProfile;

// What a purchase did: bought, refused for want of money (with the screen's shortfall message),
// or nothing (the goods are owned already, or the request names no goods).
struct PurchaseResult {
    enum Outcome { BOUGHT, SHORT, NOTHING };
    Outcome outcome = NOTHING;
    std::string message;

    bool bought() const { return outcome == BOUGHT; }
    bool shortOfMoney() const { return outcome == SHORT; }
};

// The garage's and the shop screens' purchases on the player's profile. Each first tests that the
// goods are still due, so a second request for the same goods charges nothing; each writes its
// keys in the screen's order through the profile's setters. Which of them flush is said below.
class ShopPurchase {
public:
    enum Stat { ACCELERATION = 0, SPEED = 1, HANDLING = 2, NITRO = 3 };

    // The car at a shop index: selected car, bought flag, then coins or cash. No flush.
    static PurchaseResult buyCar(UserProfile& profile, int carShopID);
    // Colour 0 to 6 for the car at a shop index: chosen when free or bought already, else bought
    // with cash and chosen. Flushes on every path.
    static PurchaseResult chooseColor(UserProfile& profile, int carShopID, int colorID);
    // The next level of one stat of the car at a shop index: coins, then the level. No flush.
    static PurchaseResult buyUpgrade(UserProfile& profile, int carShopID, Stat stat);
    // An item of a kind (shop order) and level for coins: coins, then the stock. No flush.
    static PurchaseResult buyItem(UserProfile& profile, int kind, int level);
    // Equip slot 2 or 3 for cash: cash, then the flag. An unlocked slot is not sold again. Flushes.
    static PurchaseResult unlockSlot(UserProfile& profile, int slot);
    // One-race booster 0 to 7: its bit, then the coins, then a flush.
    static PurchaseResult buyBooster(UserProfile& profile, int boosterID);
    // VIP level 1 to 3 for coins: coins, level, the purchase date, then a flush.
    static PurchaseResult buyVip(UserProfile& profile, int level);

    // The upgrade level's price of a stat (level 1 to 4).
    static int upgradePrice(int carID, Stat stat, int level);
};

} // namespace vantorel
