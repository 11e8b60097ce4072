#pragma once

#include <string>
#include <utility>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/ui/ui_layout.hpp"
#include "engine/ui/ui_root.hpp"

namespace vantorel {

// Builds a menu scene: one object named after the scene holding its layout
// (assets/ui/<scene>.json) on a UiRoot and the screen's controller, which binds its controls in
// bindControls(layout) right after it is added (its enable step has run by then; start has not).
// A layout with errors is logged and still shows what it has.
class MenuScreen {
public:
    template <class Controller, class... Args>
    static Controller* build(const std::string& scene, Args&&... args) {
        return buildWith<Controller>(scene, scene, std::forward<Args>(args)...);
    }
    // The same with the layout of another name (screens that share one).
    template <class Controller, class... Args>
    static Controller* buildWith(const std::string& scene, const std::string& layout, Args&&... args) {
        engine::UiRoot* root = show(scene, layout);
        auto* controller = root->gameObject().addComponent<Controller>(std::forward<Args>(args)...);
        controller->bindControls(root->layout());
        return controller;
    }

    // The scene's object with its layout on screen, no controller yet.
    static engine::UiRoot* show(const std::string& scene, const std::string& layout);
};

} // namespace vantorel
