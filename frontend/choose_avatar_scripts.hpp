#pragma once

#include <array>
#include <string>
#include <string_view>

#include "frontend/base_header_menu.hpp"

namespace engine {
class Button;
class Control;
class Label;
class ProgressBar;
class TextureSprite;
class UiLayout;
} // namespace engine

namespace vantorel {

class MainMenuSound;

// The avatar chooser and shop: ten free avatars and sixty bought once with coins or cash.
class ChooseAvatarScripts : public BaseHeaderMenu {
public:
    static constexpr const char* kScene = "Avatar";
    static constexpr int kAvatars = 70;
    static constexpr int kFree = 10;
    static constexpr int kTitles = 10;

    struct Price {
        int amount = 0;
        bool cash = false;
    };
    // The price band of an avatar id; the free ones cost 0 coins.
    static Price priceOf(int id);
    // "Avatar N" for N 1 to 70 gives N - 1; any other name gives -1.
    static int avatarOfTile(std::string_view name);
    static std::string shortfallMessage(const Price& price, int balance);

    std::array<engine::Button*, kAvatars> btnSelected{};
    std::array<engine::Button*, kAvatars - kFree> btnBuy{};
    engine::Label* LabelTitle = nullptr;
    engine::TextureSprite* title = nullptr;
    std::array<std::string, kTitles> titleImage;
    engine::Label* titleScores = nullptr;
    engine::ProgressBar* titleValue = nullptr;
    engine::Control* panelError = nullptr;
    engine::TweenVec3* panelErrorFly = nullptr;
    engine::Label* LabelError = nullptr;
    MainMenuSound* sound = nullptr;

    void bindControls(engine::UiLayout& layout);
    void start() override;
    void update() override;

    void ChooseAvatar(engine::Control& control);
    void CloseError();
    void Back();
    void titleOnClick();

private:
    void ShowError();
    void Bought();
    void showSelection();

    bool shortOfCash_ = false;
};

} // namespace vantorel
