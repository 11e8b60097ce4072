/*
 * Finds the car once at scene start, looks up the selected car's stored colour id in the profile
 * and puts a fresh material of that colour on each body mesh it finds.
 */
#include "shop/change_car_color.hpp"

#include <string>

#include "data/profile_manager.hpp"
#include "data/user_profile.hpp"
#include "engine/core/game_object.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"

namespace vantorel {

void ChangeCarColor::start() {
    // The race names the player's car "Player" when it spawns it, before this starts.
    if (engine::GameObject* car = engine::GameObject::find("Player")) paint(*car);
}

void ChangeCarColor::paint(engine::GameObject& car) const {
    if (!ProfileManager::userProfile) return;
    UserProfile& profile = *ProfileManager::userProfile;
    const int s = profile.SelectedCar();
    // The index subscripts the record array, so one outside 0 to NUMBER_CAR - 1 falls back to car
    // 0.
    const int id = s >= 0 && s < UserProfile::NUMBER_CAR ? s : 0;
    int c = profile.CarProfile()[static_cast<std::size_t>(id)].Color();
    if (c < 0 || c >= ShopCatalog::COLOR_COUNT) c = 0; // a damaged record paints black
    for (int level = 0; level < 3; ++level) {
        engine::Transform* body = car.transform().find("Body_LOD" + std::to_string(level));
        auto* renderer = body ? body->gameObject().getComponent<engine::MeshRenderer>() : nullptr;
        if (!renderer || renderer->sharedMaterials().empty()) continue;
        // A copy of the list: entry 0 is swapped for the paint and the other entries go back as
        // they were.
        auto materials = renderer->sharedMaterials();
        auto own = engine::Material::create("PlayerPaint_LOD" + std::to_string(level));
        own->setColor(colors[static_cast<std::size_t>(c)]);
        materials[0] = own;
        renderer->setSharedMaterials(materials);
    }
}

} // namespace vantorel
