#pragma once

#include <string>

#include "engine/core/component.hpp"

namespace engine {
class Label;
class UiLayout;
} // namespace engine

namespace vantorel {

// Controller of the "Load" scene: loads the garage or the main menu in the background and
// shows a tip meanwhile.
class LevelLoader : public engine::Component {
public:
    // True: the next "Load" goes to the garage; false: to the main menu.
    static bool isLoading;
    static std::string levelName;
    static std::string mainMenu;
    static void resetForTests();

    engine::Label* tipLabel = nullptr;

    // A missing or mistyped control is an error of the layout, logged and listed.
    void bindControls(engine::UiLayout& layout);

    void start() override;
};

} // namespace vantorel
