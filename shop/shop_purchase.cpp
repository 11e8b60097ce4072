/*
 * Settles each shop purchase against a UserProfile in one pass: look up the price, compare it with
 * coins or cash, then either return SHORT with a message or take the money and record the goods. A
 * refusal for want of money leaves the balance and the goods as they were. Callers pass shop
 * indices for cars, which are turned into gameplay ids before the profile records and price tables
 * are indexed. The returned PurchaseResult is the only report to the screen, and NOTHING covers
 * both invalid requests and goods that need no payment.
 */
#include "shop/shop_purchase.hpp"

#include <cstdint>

#include "data/all_car_description.hpp"
#include "data/money.hpp"
#include "data/user_profile.hpp"
#include "engine/core/format.hpp"
#include "engine/core/log.hpp"
#include "engine/platform/wall_clock.hpp"
#include "engine/prefs/preference_store.hpp"
#include "shop/items_menu.hpp"
#include "shop/shop_catalog.hpp"

namespace vantorel {
namespace {

void flush() { engine::Preferences::store().flush(); }

// The tail must bring its own leading space, since the figure and tail are joined as they stand.
PurchaseResult shortBy(const std::string& figure, const char* tail) {
    return {PurchaseResult::SHORT, "You need " + figure + tail};
}

// The return after the switch is reached only by a value outside the four Stat names.
int level(const CarProfile& car, ShopPurchase::Stat stat) {
    switch (stat) {
    case ShopPurchase::ACCELERATION: return car.Acceleration();
    case ShopPurchase::SPEED: return car.Speed();
    case ShopPurchase::HANDLING: return car.Handling();
    case ShopPurchase::NITRO: return car.Nitro();
    }
    return 0;
}

void setLevel(CarProfile& car, ShopPurchase::Stat stat, int value) {
    switch (stat) {
    case ShopPurchase::ACCELERATION: car.Acceleration(value); break;
    case ShopPurchase::SPEED: car.Speed(value); break;
    case ShopPurchase::HANDLING: car.Handling(value); break;
    case ShopPurchase::NITRO: car.Nitro(value); break;
    }
}

} // namespace

PurchaseResult ShopPurchase::buyCar(UserProfile& profile, int carShopID) {
    const int id = ShopCatalog::toGamePlayCarID(carShopID);
    // Held by reference, so the writes below land in the profile's own record.
    CarProfile& car = profile.CarProfile()[static_cast<std::size_t>(id)];
    if (car.IsBought()) return {};
    const float price = AllCarDescription::getCarPrice(id);
    // The currency is looked up by shop index while the price above goes by gameplay id; swapping
    // the two would read another car's entry.
    const bool cash = ShopCatalog::isCashCar(carShopID);
    const int balance = cash ? profile.Diamond() : profile.Money();
    // Strictly greater, so a balance equal to the price buys the car and leaves 0.
    if (price > static_cast<float>(balance)) {
        // The cast drops any fraction: a price of 5000 against 3500 gives a shortfall of 1500.
        const auto shortfall = static_cast<long long>(price - static_cast<float>(balance));
        return shortBy(engine::Format::grouped(static_cast<std::int64_t>(shortfall)),
                       cash ? " cash more. Do you want to buy more cash?" : " coin more. Do you want to buy more coin?");
    }
    profile.SelectedCar(id);
    car.IsBought(true);
    // Spending is a negative amount. The balance read at the top is still current here because
    // nothing in between touches money.
    const int rest = addMoneyClamped(balance, -static_cast<long long>(price));
    if (cash)
        profile.Diamond(rest);
    else
        profile.Money(rest);
    return {PurchaseResult::BOUGHT, {}};
}

PurchaseResult ShopPurchase::chooseColor(UserProfile& profile, int carShopID, int colorID) {
    PurchaseResult result;
    // The screen passes -1 when no colour button matched; the test must come before the id reaches
    // the price and bought lookups.
    if (colorID < 0 || colorID >= ShopCatalog::COLOR_COUNT) {
        flush();
        return result;
    }
    CarProfile& car = profile.CarProfile()[static_cast<std::size_t>(ShopCatalog::toGamePlayCarID(carShopID))];
    const int price = ShopCatalog::colorPrice(colorID);
    // Colour 0 is free and an owned colour is only put on again. The outcome stays NOTHING
    // although the colour changes, so callers can't use bought() to decide on a repaint.
    if (colorID == 0 || car.isColorBought(colorID)) {
        car.Color(colorID);
    } else if (profile.Diamond() < price) {
        // Widened before subtracting, so the difference is not computed in int.
        const long long shortfall = static_cast<long long>(price) - profile.Diamond();
        result = shortBy(std::to_string(shortfall), " cash more. Do you want to buy more cash?");
    } else {
        car.boughtColor(colorID);
        profile.Diamond(addMoneyClamped(profile.Diamond(), -price));
        car.Color(colorID);
        result.outcome = PurchaseResult::BOUGHT;
    }
    flush();
    return result;
}

// The level is the one being bought, not the one the car has.
int ShopPurchase::upgradePrice(int carID, Stat stat, int level) {
    switch (stat) {
    case ACCELERATION: return AllCarDescription::getCarAccelerationUpgradePrice(carID, level);
    case SPEED: return AllCarDescription::getCarSpeedUpgradePrice(carID, level);
    case HANDLING: return AllCarDescription::getCarHandlingUpgradePrice(carID, level);
    case NITRO: return AllCarDescription::getCarNitroUpgradePrice(carID, level);
    }
    return 0;
}

PurchaseResult ShopPurchase::buyUpgrade(UserProfile& profile, int carShopID, Stat stat) {
    const int id = ShopCatalog::toGamePlayCarID(carShopID);
    CarProfile& car = profile.CarProfile()[static_cast<std::size_t>(id)];
    const int current = level(car, stat);
    // Levels run from 0 to 4 and each purchase adds one, so only 0 to 3 leave something to buy.
    if (current < 0 || current > 3) return {};
    // A car at level 2 pays the price listed for level 3.
    const int price = upgradePrice(id, stat, current + 1);
    if (profile.Money() < price) {
        const long long shortfall = static_cast<long long>(price) - profile.Money();
        return shortBy(engine::Format::grouped(static_cast<std::int64_t>(shortfall)),
                       " coins more. Do you want to buy more coins?");
    }
    profile.Money(addMoneyClamped(profile.Money(), -price));
    setLevel(car, stat, current + 1);
    return {PurchaseResult::BOUGHT, {}};
}

PurchaseResult ShopPurchase::buyItem(UserProfile& profile, int kind, int level) {
    const int price = ItemsMenu::price(kind, level);
    // A price of zero or less means there is nothing to sell for this kind and level; it also
    // keeps a negative price from adding coins.
    if (price <= 0) return {};
    if (profile.Money() < price) {
        const long long shortfall = static_cast<long long>(price) - profile.Money();
        return shortBy(engine::Format::grouped(static_cast<std::int64_t>(shortfall)), " coin more. Do you want to buy more coin?");
    }
    profile.Money(addMoneyClamped(profile.Money(), -price));
    // Items are stock, not one-time goods: two calls with the same kind and level charge twice and
    // add two entries. The save has to follow the push to include the new entry.
    profile.powerUpList.push_back({static_cast<int>(ItemsMenu::typeOfKind(kind)), level});
    profile.savePowerUp();
    return {PurchaseResult::BOUGHT, {}};
}

PurchaseResult ShopPurchase::unlockSlot(UserProfile& profile, int slot) {
    PurchaseResult result;
    // Any slot other than 2 or 3 leaves both flags false, so the call falls through to the flush
    // with NOTHING.
    const bool second = slot == 2, third = slot == 3;
    if ((second && !profile.IsSecondSlotUnlocked()) || (third && !profile.IsThirdSlotUnlocked())) {
        // Exactly one flag is true inside this branch, so "not second" means the third slot.
        const int price = second ? ItemsMenu::SECOND_SLOT_PRICE : ItemsMenu::THIRD_SLOT_PRICE;
        if (profile.Diamond() < price) {
            const long long shortfall = static_cast<long long>(price) - profile.Diamond();
            result = shortBy(engine::Format::grouped(static_cast<std::int64_t>(shortfall)), " cash more. Do you want to buy more cash?");
        } else {
            profile.Diamond(addMoneyClamped(profile.Diamond(), -price));
            if (second)
                profile.IsSecondSlotUnlocked(true);
            else
                profile.IsThirdSlotUnlocked(true);
            result.outcome = PurchaseResult::BOUGHT;
        }
    }
    flush();
    return result;
}

PurchaseResult ShopPurchase::buyBooster(UserProfile& profile, int boosterID) {
    // The range is tested first, so the bought lookup sees only valid ids.
    if (boosterID < 0 || boosterID >= ShopCatalog::BOOSTER_COUNT || profile.isPowerUpBought(boosterID)) return {};
    const int price = ShopCatalog::boosterPrice(boosterID);
    if (profile.Money() < price) {
        const long long shortfall = static_cast<long long>(price) - profile.Money();
        return shortBy(engine::Format::grouped(static_cast<std::int64_t>(shortfall)), " coins more.");
    }
    profile.saveBoughtPowerUp(boosterID);
    profile.Money(addMoneyClamped(profile.Money(), -price));
    flush();
    return {PurchaseResult::BOUGHT, {}};
}

PurchaseResult ShopPurchase::buyVip(UserProfile& profile, int level) {
    // A level at or below the current one is refused without charge. Going from 1 to 3 costs the
    // full level 3 price, with no credit for level 1.
    if (level < 1 || level > 3 || profile.VipLevel() >= level) return {};
    const int price = ShopCatalog::vipPrice(level);
    if (profile.Money() < price) {
        const long long shortfall = static_cast<long long>(price) - profile.Money();
        return shortBy(engine::Format::grouped(static_cast<std::int64_t>(shortfall)), " coins more.");
    }
    profile.Money(addMoneyClamped(profile.Money(), -price));
    profile.VipLevel(level);
    // Each VIP purchase replaces the earlier date, including a step up from a lower level.
    profile.LastBuyVip(engine::WallClock::now());
    flush();
    return {PurchaseResult::BOUGHT, {}};
}

} // namespace vantorel
