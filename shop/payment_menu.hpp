#pragma once

#include <array>
#include <string>

#include "frontend/base_header_menu.hpp"

namespace engine {
class AudioSource;
class Button;
class TabContainer;
class UiLayout;
} // namespace engine

namespace vantorel {

// The payment screen: coin and cash packs that only log their id (no store, no balance change)
// and the three VIP levels bought with coins. Back returns to the scene that opened it.
class PaymentMenu : public BaseHeaderMenu {
public:
    static inline std::string& previousLevel = MenuStatics::paymentPreviousLevel;
    static constexpr int PACKS = 6;

    engine::AudioSource *audioSource = nullptr, *click = nullptr;
    engine::TabContainer* tabContainer = nullptr;
    std::array<engine::Button*, 3> tabButton{};
    std::array<engine::Button*, 3> vipButton{};
    std::array<engine::Button*, 3> priceButton{};

    void bindControls(engine::UiLayout& layout);
    void start() override;
    void update() override;

    void buyCoin() { chooseTab(0); }
    void buyDiamond() { chooseTab(1); }
    void buyVIPClick() { chooseTab(2); }
    void vip(int level);
    void pack(const std::string& logText);
    void buyProduct(const std::string& productName);
    void back();

private:
    void chooseTab(int k);
    void leave();
};

} // namespace vantorel
