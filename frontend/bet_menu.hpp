#pragma once

#include "frontend/base_header_menu.hpp"

namespace engine {
class AudioSource;
class Control;
class Label;
class UiLayout;
} // namespace engine

namespace vantorel {

// The bet rooms ("BetMenu"): a room takes its coin bet when the player enters it, once per
// visit, and the two top rooms need VIP 2. No scene change of the game opens this screen.
class BetMenu : public BaseHeaderMenu {
public:
    static constexpr const char* kScene = "BetMenu";
    static constexpr const char* kCoinsShort = "You don't have enough coins to enter this room.\nDo you want to buy more?";
    static constexpr const char* kVipShort = "You have to be VIP 2 at least to enter this room.\nDo you want to become VIP?";

    engine::AudioSource* audioSource = nullptr;
    engine::AudioSource* click = nullptr;
    engine::Control* dialogPanel = nullptr;
    engine::Label* dialogMessage = nullptr;
    bool isBuyVIP = false;

    void bindControls(engine::UiLayout& layout);
    void start() override;
    void update() override;

    void quit();
    void joinPrimary_1() { join(1000, 0); }
    void joinPrimary_2() { join(5000, 0); }
    void joinAverage_1() { join(10000, 0); }
    void joinAverage_2() { join(20000, 0); }
    void joinSenior_1() { join(50000, 0); }
    void joinSenior_2() { join(100000, 0); }
    void joinChampion_1() { join(300000, 2); }
    void joinChampion_2() { join(500000, 2); }
    void yesOnClick();
    void noOnClick();

    bool entered() const { return entered_; }

private:
    void join(int bet, int vip);
    void dialog(const char* message, bool buyVip);

    bool entered_ = false;
};

} // namespace vantorel
