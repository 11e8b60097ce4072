#pragma once

#include <functional>
#include <string>

#include "frontend/base_header_menu.hpp"

namespace engine {
class UiLayout;
} // namespace engine

namespace vantorel {

class MainMenuSound;

// A header screen whose own content is still to come: the header, the screen's title, the menu
// music and a "back" button. The back key and the button return to the parent scene.
class HeaderScreen : public BaseHeaderMenu {
public:
    static constexpr const char* kLayout = "HeaderScreen";

    struct Options {
        std::string title;
        // The scene to go back to, asked when leaving (a return scene may change meanwhile).
        std::function<std::string()> parent = [] { return std::string(MenuStatics::kDefaultReturnScene); };
        // Runs once the fader has taken the way back.
        std::function<void()> onLeave;
        // Runs when the screen starts.
        std::function<void()> onStart;
    };

    explicit HeaderScreen(Options options);

    void bindControls(engine::UiLayout& layout);
    void back();

    void start() override;
    void update() override;

private:
    Options options_;
    MainMenuSound* sound_ = nullptr;
};

} // namespace vantorel
