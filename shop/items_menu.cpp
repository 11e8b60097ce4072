/*
 * Runs the item shop on one grid index, kind * LEVELS + level, which links the buttons, labels and
 * icons. bindControls comes first, since the other methods use the pointers it stores; click
 * handlers then recover the index or slot from the clicked control's name. Buying goes through
 * ShopPurchase, while equipping moves one record from the profile's powerUpList into a shared
 * GameData slot and unequipping moves it back. Both moves save the changed records and flush the
 * store.
 */
#include "shop/items_menu.hpp"

#include <cstdint>

#include "data/game_data.hpp"
#include "data/money.hpp"
#include "data/profile_manager.hpp"
#include "data/user_profile.hpp"
#include "engine/core/format.hpp"
#include "engine/core/time.hpp"
#include "engine/prefs/preference_store.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/texture_sprite.hpp"
#include "engine/ui/ui_layout.hpp"
#include "frontend/menu_controls.hpp"
#include "race/power_ups/power_up_factory.hpp"
#include "shop/shop_purchase.hpp"

namespace vantorel {
namespace {

// Indexed by shop kind, in the same order as kPrices, kTitles, kInfos and KIND_WORDS; moving a
// kind in one of them means moving it in all five.
constexpr BasePowerUp::POWER_UP_TYPE kTypes[ItemsMenu::KINDS] = {BasePowerUp::NITRO_TANK,     BasePowerUp::NITRO_RATE,
                                                                 BasePowerUp::NITRO_MULTIPLIER, BasePowerUp::POLICE_PREVENT,
                                                                 BasePowerUp::ACCELERATION,   BasePowerUp::HANDLING};
// Rows are kinds and columns are zero-based levels: kPrices[1][2], the third High Quality Nitro,
// is 1600.
constexpr int kPrices[ItemsMenu::KINDS][ItemsMenu::LEVELS] = {
    {400, 600, 800, 1000, 1200},   {1250, 1450, 1600, 1850, 2000}, {750, 950, 1150, 1350, 1550},
    {1000, 1200, 1400, 1650, 1800}, {500, 700, 900, 1100, 1250},   {450, 650, 850, 1050, 1250},
};
constexpr const char* kTitles[ItemsMenu::KINDS] = {"Extra Nitro Tank", "High Quality Nitro", "Advanced Cooler",
                                                   "Police License",   "Engine Tuning",      "Wheel Tuning"};
constexpr const char* kInfos[ItemsMenu::KINDS] = {
    "Fill your nitro tank", "Increase nitro using duration in 20 seconds",
    "Increase max speed when using nitro in a short period", "Don't let police catch in a short period",
    "Maximize acceleration in a short period", "Maximize handling in a short period"};
constexpr const char* kSlotControls[3] = {"First powerUp", "Second powerUp", "Third powerUp"};

// Dereferences the pointer untested, so a profile must exist by then; setUp calls
// ProfileManager::init before its first use.
UserProfile& profile() { return *ProfileManager::userProfile; }
void flush() { engine::Preferences::store().flush(); }

// Gives the address of the slot's pointer, so callers can read or replace the held item. The loops
// here pass only 1 to 3 and can dereference the result untested.
std::shared_ptr<BasePowerUp>* slot(int n) {
    switch (n) {
    case 1: return &GameData::firstPowerUp;
    case 2: return &GameData::secondPowerUp;
    case 3: return &GameData::thirdPowerUp;
    default: return nullptr;
    }
}

} // namespace

BasePowerUp::POWER_UP_TYPE ItemsMenu::typeOfKind(int kind) { return kind >= 0 && kind < KINDS ? kTypes[kind] : kTypes[0]; }

int ItemsMenu::kindOfType(int powerUpType) {
    for (int k = 0; k < KINDS; ++k)
        if (kTypes[k] == powerUpType) return k;
    return -1;
}

// The table holds no zero, so 0 marks a kind or level out of range rather than a free item.
int ItemsMenu::price(int kind, int level) {
    return kind >= 0 && kind < KINDS && level >= 0 && level < LEVELS ? kPrices[kind][level] : 0;
}
std::string ItemsMenu::title(int kind) { return kind >= 0 && kind < KINDS ? kTitles[kind] : ""; }
std::string ItemsMenu::info(int kind) { return kind >= 0 && kind < KINDS ? kInfos[kind] : ""; }

// A NITRO_MULTIPLIER of level 3 is kind 2 and gives 2 * 5 + 3 = 13, so its icon is shop_item_13.
// Index 0 is also a real item, the first nitro tank, so 0 alone doesn't prove a match.
int ItemsMenu::gridIndex(const BasePowerUp* powerUp) {
    if (!powerUp) return 0;
    const int kind = kindOfType(powerUp->getPowerUpType());
    const int level = powerUp->PowerUpItemLevel();
    return kind < 0 || level < 0 || level >= LEVELS ? 0 : kind * LEVELS + level;
}

// The search stops at the first empty slot and never skips a locked one: with slot 1 full and slot
// 2 empty but locked, the result is 0 whatever slot 3 holds. Slot 1 has no lock to check.
int ItemsMenu::targetSlot(const UserProfile& p) {
    int target = 0;
    for (int n = 1; n <= 3 && target == 0; ++n)
        if (!*slot(n)) target = n;
    if (target == 2 && !p.IsSecondSlotUnlocked()) return 0;
    if (target == 3 && !p.IsThirdSlotUnlocked()) return 0;
    return target;
}

void ItemsMenu::bindControls(engine::UiLayout& layout) {
    for (int i = 0; i < ITEMS; ++i) {
        const auto at = static_cast<std::size_t>(i);
        // Item 7 is kind 1, level 2, hence "Button Equip Nitro Rate 3" and, below, "Panel 8". The
        // click handlers rebuild these exact strings to find the item, so a change of format must
        // be made in both places.
        const std::string equip = std::string("Button Equip ") + KIND_WORDS[static_cast<std::size_t>(i / LEVELS)] + " " +
                                  std::to_string(i % LEVELS + 1);
        btnEquip[at] = &layout.bind<engine::Button>(equip);
        MenuControls::onClick(layout, equip, [this](engine::Control& c) { EquipItemsClick(c); });
        const std::string buy = "Panel " + std::to_string(i + 1);
        MenuControls::onClick(layout, buy, [this](engine::Control& c) { BuyItemsClick(c); });
        labelNumberPowerUp[at] = &layout.bind<engine::Label>(MenuControls::row("labelNumberPowerUp", i));
        powerImage[at] = "shop_item_" + std::to_string(i);
    }
    for (const char* name : kSlotControls) MenuControls::onClick(layout, name, [this](engine::Control& c) { UnEquippedItems(c); });
    for (const char* name : {"Lock Second Power Up", "Lock Third Power Up"})
        MenuControls::onClick(layout, name, [this](engine::Control& c) { BuyItemSlot(c); });
    FirstPowerUp = &layout.bind<engine::TextureSprite>("FirstPowerUp");
    SecondPowerUP = &layout.bind<engine::TextureSprite>("SecondPowerUP");
    ThirdPowerUp = &layout.bind<engine::TextureSprite>("ThirdPowerUp");
    lockItem[0] = &layout.bind<engine::TextureSprite>("lockItem_0");
    lockItem[1] = &layout.bind<engine::TextureSprite>("lockItem_1");
    panelError = &layout.bind<engine::Control>("panelError");
    LabelError = &layout.bind<engine::Label>("labelErrorDes");
}

void ItemsMenu::setUp() {
    ProfileManager::init();
    for (int i = 0; i < ITEMS; ++i) {
        btnEquip[static_cast<std::size_t>(i)]->setEnabled(
            profile().getNumberPowerUpByType(typeOfKind(i / LEVELS), i % LEVELS) > 0);
        ShowNumberOfPowerUpItems(i);
    }
    showLocks();
    showSlot(FirstPowerUp, GameData::firstPowerUp);
    showSlot(SecondPowerUP, GameData::secondPowerUp);
    showSlot(ThirdPowerUp, GameData::thirdPowerUp);
}

// Reads the locks from the profile every frame, so an unlock shows here whichever code made it.
void ItemsMenu::update() { showLocks(); }

void ItemsMenu::showLocks() {
    lockItem[0]->setVisible(!profile().IsSecondSlotUnlocked());
    lockItem[1]->setVisible(!profile().IsThirdSlotUnlocked());
}

void ItemsMenu::showSlot(engine::TextureSprite* image, const std::shared_ptr<BasePowerUp>& held) {
    // An empty slot shows no icon, whatever the last race left in it.
    image->setTexture(held ? getPowerUpImage(held.get()) : std::string("shop_slot_empty"));
}

std::string ItemsMenu::getPowerUpImage(const BasePowerUp* powerUp) const { return powerImage[static_cast<std::size_t>(gridIndex(powerUp))]; }

void ItemsMenu::ShowNumberOfPowerUpItems(int i) {
    if (i < 0 || i >= ITEMS) return;
    const int count = profile().getNumberPowerUpByType(typeOfKind(i / LEVELS), i % LEVELS);
    labelNumberPowerUp[static_cast<std::size_t>(i)]->setText("(" + std::to_string(count) + ")");
}

void ItemsMenu::BuyItemsClick(engine::Control& control) {
    int i = -1;
    for (int n = 1; n <= ITEMS; ++n)
        if (control.name() == "Panel " + std::to_string(n)) i = n - 1;
    if (i < 0) return;
    // Two clicks in one frame buy one item.
    if (lastBuyFrame_[i] == engine::Time::frameCount()) return;
    const PurchaseResult result = ShopPurchase::buyItem(profile(), i / LEVELS, i % LEVELS);
    if (result.shortOfMoney()) {
        panelError->show();
        LabelError->setText(result.message);
        return;
    }
    if (!result.bought()) return;
    // Stamped only after a completed purchase, so a refused click doesn't block another one in the
    // same frame. Each item has its own stamp.
    lastBuyFrame_[i] = engine::Time::frameCount();
    btnEquip[static_cast<std::size_t>(i)]->setEnabled(true);
    ShowNumberOfPowerUpItems(i);
}

void ItemsMenu::EquipItemsClick(engine::Control& control) {
    int i = -1;
    for (int k = 0; k < KINDS && i < 0; ++k)
        for (int l = 0; l < LEVELS; ++l)
            if (control.name() == std::string("Button Equip ") + KIND_WORDS[static_cast<std::size_t>(k)] + " " + std::to_string(l + 1))
                i = k * LEVELS + l;
    if (i < 0) return;
    const int type = typeOfKind(i / LEVELS), level = i % LEVELS;
    // Stock and a free slot are both checked before anything is built, so a refused click changes
    // nothing.
    if (profile().getNumberPowerUpByType(type, level) < 1 || targetSlot(profile()) == 0) return;
    std::shared_ptr<BasePowerUp> powerUp = PowerUpFactory::build({type, level});
    if (!powerUp) return;
    // powerUp is empty after this move, so the steps below work from type and level.
    EquipItems(std::move(powerUp));
    // The slot's record is kept before the stock loses it, so a crash between the two keeps it.
    profile().saveEquippedPowerUps();
    RemoveItems(type, level);
    ShowNumberOfPowerUpItems(i);
}

// Fills the first empty slot without looking at its lock, so the caller must have had a nonzero
// targetSlot first. With all three slots full, the item is discarded with the argument.
void ItemsMenu::EquipItems(std::shared_ptr<BasePowerUp> powerUp) {
    engine::TextureSprite* images[] = {FirstPowerUp, SecondPowerUP, ThirdPowerUp};
    for (int n = 1; n <= 3; ++n) {
        if (*slot(n)) continue;
        *slot(n) = std::move(powerUp);
        images[n - 1]->setTexture(getPowerUpImage(slot(n)->get()));
        return;
    }
}

// Removes one matching record only: each owned item is its own entry in the list, so three alike
// are three records. The break also keeps the loop off the iterator that erase has invalidated.
void ItemsMenu::RemoveItems(int powerUpType, int powerUpLevel) {
    auto& list = profile().powerUpList;
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->t == powerUpType && it->l == powerUpLevel) {
            list.erase(it);
            profile().savePowerUp();
            break;
        }
    // Runs even when no record matched, so it also follows the slot record saved by
    // EquipItemsClick.
    flush();
}

void ItemsMenu::UnEquippedItems(engine::Control& control) {
    engine::TextureSprite* images[] = {FirstPowerUp, SecondPowerUP, ThirdPowerUp};
    for (int n = 1; n <= 3; ++n) {
        if (control.name() != kSlotControls[n - 1] || !*slot(n)) continue;
        profile().powerUpList.push_back(BasePowerUpData::convertToBasePowerUpData(**slot(n)));
        images[n - 1]->setTexture(std::string("shop_slot_empty"));
        // Comes after the record is built from the object, since letting go of the pointer may
        // destroy it.
        slot(n)->reset();
        profile().savePowerUp();
        profile().saveEquippedPowerUps();
        // Kept, not lost, if the game ends before the garage is left.
        flush();
    }
    // The returned item's grid index isn't worked out here, so all thirty counts are refreshed.
    for (int i = 0; i < ITEMS; ++i) ShowNumberOfPowerUpItems(i);
}

void ItemsMenu::BuyItemSlot(engine::Control& control) {
    const int slotNumber = control.name() == "Lock Second Power Up" ? 2 : control.name() == "Lock Third Power Up" ? 3 : 0;
    const PurchaseResult result = ShopPurchase::unlockSlot(profile(), slotNumber);
    if (result.bought()) {
        lockItem[slotNumber == 2 ? 0 : 1]->hide();
        (slotNumber == 2 ? SecondPowerUP : ThirdPowerUp)->show();
    } else if (result.shortOfMoney()) {
        panelError->show();
        LabelError->setText(result.message);
    }
}

} // namespace vantorel
