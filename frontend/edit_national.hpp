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

// The nation chooser: one flag tile per nation; the current nation's flag button is the one
// enabled. The tiles ("Panel N") take the presses, so a disabled flag never blocks a choice.
class EditNational : public BaseHeaderMenu {
public:
    static constexpr const char* kScene = "National";
    static constexpr int kNations = 86;
    static constexpr int kTitles = 10;

    // "Panel N" for N 1 to 86 gives N - 1; any other name gives -1.
    static int nationOfTile(std::string_view name);

    std::array<engine::Button*, kNations> chooseFlag{};
    engine::TextureSprite* titleIcon = nullptr;
    std::array<std::string, kTitles> titleImage;
    engine::Label* titleScore = nullptr;
    engine::ProgressBar* titleValue = nullptr;

    void bindControls(engine::UiLayout& layout);
    void start() override;
    void update() override;

    void ChooseNation(engine::Control& control);
    void Back();
    void titleOnClick();

private:
    void markCurrent();
};

} // namespace vantorel
