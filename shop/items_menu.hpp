#pragma once

#include <array>
#include <memory>
#include <string>

#include "data/base_power_up.hpp"
#include "engine/core/component.hpp"

namespace engine {
class Button;
class Control;
class Label;
class TextureSprite;
class UiLayout;
} // namespace engine

namespace vantorel {

class UserProfile;

// The item shop of the garage's items tab: thirty items (six kinds in five levels) bought with
// coins, equipped into the three race slots of GameData, taken back out, and the slots 2 and 3
// unlocked with cash. The item kind is the shop's order; the stored records carry the race's
// POWER_UP_TYPE.
class ItemsMenu : public engine::Component {
public:
    static constexpr int KINDS = 6;
    static constexpr int LEVELS = 5;
    static constexpr int ITEMS = KINDS * LEVELS;
    static constexpr std::array<const char*, KINDS> KIND_WORDS = {"Nitro Tank", "Nitro Rate", "Nitro Multi",
                                                                  "Police",     "Acceleration", "Handling"};
    static constexpr int SECOND_SLOT_PRICE = 10;
    static constexpr int THIRD_SLOT_PRICE = 50;

    std::array<engine::Button*, ITEMS> btnEquip{};
    std::array<engine::Label*, ITEMS> labelNumberPowerUp{};
    engine::Control* panelError = nullptr;
    engine::TextureSprite *FirstPowerUp = nullptr, *SecondPowerUP = nullptr, *ThirdPowerUp = nullptr;
    std::array<std::string, ITEMS> powerImage{}; // icon texture names by grid index
    std::array<engine::TextureSprite*, 2> lockItem{};
    engine::Label* LabelError = nullptr;

    // The kind's POWER_UP_TYPE and back (-1 for a type outside the six).
    static BasePowerUp::POWER_UP_TYPE typeOfKind(int kind);
    static int kindOfType(int powerUpType);
    static int price(int kind, int level);
    static std::string title(int kind);
    static std::string info(int kind);
    // The grid index of an object, 0 for null or an unknown kind or level.
    static int gridIndex(const BasePowerUp* powerUp);
    // The slot an equip would fill, 1 to 3, or 0: the first empty slot, if it is unlocked.
    static int targetSlot(const UserProfile& profile);

    void bindControls(engine::UiLayout& layout);
    // The counts, equip buttons, locks and slot icons; the garage runs it after its start-up has
    // emptied the slots used in the last race.
    void setUp();
    void update() override;

    void BuyItemsClick(engine::Control& control);
    void EquipItemsClick(engine::Control& control);
    void UnEquippedItems(engine::Control& control);
    void BuyItemSlot(engine::Control& control);

    std::string getPowerUpImage(const BasePowerUp* powerUp) const;
    void ShowNumberOfPowerUpItems(int i);
    void EquipItems(std::shared_ptr<BasePowerUp> powerUp);
    void RemoveItems(int powerUpType, int powerUpLevel);

private:
    void showLocks();
    void showSlot(engine::TextureSprite* image, const std::shared_ptr<BasePowerUp>& slot);
    long long lastBuyFrame_[ITEMS] = {};
};

} // namespace vantorel
