/*
 * Creates a scene's object and loads its layout; the root is returned even after a failed load, so
 * callers can still bind.
 */
#include "frontend/menu_screen.hpp"

namespace vantorel {

engine::UiRoot* MenuScreen::show(const std::string& scene, const std::string& layout) {
    engine::GameObject* object = engine::GameObject::create(scene);
    auto* root = object->addComponent<engine::UiRoot>();
    if (!root->load(layout)) engine::Log::error("Menu screen \"" + scene + "\": layout has errors:\n" + root->layout().report());
    return root;
}

} // namespace vantorel
