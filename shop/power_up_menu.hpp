#pragma once

#include <array>

#include "frontend/base_header_menu.hpp"
#include "shop/shop_catalog.hpp"

namespace engine {
class AudioSource;
class Button;
class Control;
class Label;
class ScrollPanel;
class UiLayout;
} // namespace engine

namespace vantorel {

// The booster screen between the garage and the race: eight one-race boosters bought with
// coins, two pages of cards, and the Race button into "Loading" and the selected map.
class PowerUpMenu : public BaseHeaderMenu {
public:
    static constexpr std::array<const char*, ShopCatalog::BOOSTER_COUNT> HANDLERS = {
        "selectDoubleNitro", "selectDoubleReward", "selectNitroFull",        "selectTuningKit",
        "selectStartFirst",  "selectAutoSteer",    "selectProtectFromCrash", "selectDoubleScore"};

    std::array<engine::Button*, ShopCatalog::BOOSTER_COUNT> powerUp{};
    std::array<engine::Button*, ShopCatalog::BOOSTER_COUNT> powerUpButton{};
    std::array<engine::Label*, ShopCatalog::BOOSTER_COUNT> powerUpMoneyLabel{};
    std::array<engine::Control*, ShopCatalog::BOOSTER_COUNT> powerUpCoin{};
    engine::Control *rightButton = nullptr, *leftButton = nullptr;
    engine::AudioSource *audioSource = nullptr, *click = nullptr;
    std::array<engine::Control*, 2> powerUpPanel{};
    engine::ScrollPanel* scrollPanel = nullptr;

    // Sets the flag of every booster the player owns.
    static void checkPowerUp();
    // The booster's one-race flag.
    static bool flag(int boosterID);
    static void setFlag(int boosterID, bool value);

    void bindControls(engine::UiLayout& layout);
    void start() override;
    void update() override;

    void select(int boosterID);
    void leftButtonClick();
    void rightButtonClick();
    void play();
    void back();

private:
    void showOwned(int boosterID);
    void turnTo(float target);
    engine::Tween* scrollTween_ = nullptr;
};

} // namespace vantorel
