/*
 * Builds the garage, the booster screen and the payment screen, each after registering the menu
 * and shop pictures. The garage adds a 3D show-room: a root stand carries the turntable, the
 * headlamp glow and one hidden car per catalogue entry, while a separate rig holds the camera.
 * ShopScripts sits on that stand and receives the cars, their paints, the palette, the camera and
 * the items tab's controller. Its lists follow shop order, not gameplay car IDs, and are filled
 * before its controls are bound.
 */
#include "scenes/shop_scenes.hpp"

#include <array>
#include <memory>
#include <string>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "data/game_data.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/maths.hpp"
#include "engine/core/scene_manager.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/render_settings.hpp"
#include "engine/ui/ui_layout.hpp"
#include "engine/ui/ui_resources.hpp"
#include "engine/ui/ui_root.hpp"
#include "frontend/menu_screen.hpp"
#include "race/camera/free_look_cam.hpp"
#include "scenes/car_templates.hpp"
#include "scenes/menu_art.hpp"
#include "scenes/mesh_builder.hpp"
#include "scenes/procedural_art.hpp"
#include "shop/items_menu.hpp"
#include "shop/payment_menu.hpp"
#include "shop/power_up_menu.hpp"
#include "shop/shop_catalog.hpp"
#include "shop/shop_scripts.hpp"
#include "shop/turning_stand.hpp"

namespace vantorel {
namespace {

using engine::GameObject;
using C = glm::vec4;

const auto& kPalette = ShopCatalog::palette();

// Parents without keeping the world pose, then places the object in the parent's space. With a
// null parent it stays a root, so `local` is its world position.
GameObject* child(GameObject* parent, const std::string& name, const glm::vec3& local) {
    GameObject* go = GameObject::create(name);
    if (parent) go->transform().setParent(&parent->transform(), false);
    go->transform().setLocalPosition(local);
    return go;
}

std::shared_ptr<engine::Material> material(const std::string& name, const C& colour, engine::ShaderKind shader = engine::ShaderKind::Lit) {
    auto m = engine::Material::create(name, shader);
    m->setColor(colour);
    return m;
}

// The three levels of detail of a show car get the garage's own paint, so painting the
// player's car in the garage touches no other instance of the model.
void paintWith(GameObject* car, const std::shared_ptr<engine::Material>& high, const std::shared_ptr<engine::Material>& secondTone,
               const std::shared_ptr<engine::Material>& medium, const std::shared_ptr<engine::Material>& low) {
    // Ordered to match Body_LOD0 to Body_LOD2; the parameters put the second tone after high. A
    // level without an object or renderer is skipped.
    const std::shared_ptr<engine::Material>* levels[] = {&high, &medium, &low};
    for (int level = 0; level < 3; ++level) {
        auto* r = car->transform().find("Body_LOD" + std::to_string(level));
        if (!r) continue;
        auto* renderer = r->gameObject().getComponent<engine::MeshRenderer>();
        if (!renderer) continue;
        // Edits a copy of the list and hands it back whole. Slot 0 takes the body paint and, at
        // level 0 only, slot 1 the second tone; the remaining slots keep the model's shared
        // materials.
        auto materials = renderer->sharedMaterials();
        if (materials.empty()) continue;
        materials[0] = *levels[level];
        if (level == 0 && secondTone && materials.size() > 1) materials[1] = secondTone;
        renderer->setSharedMaterials(materials);
    }
}

// A lamp's beam along +z, widening from the lamp and dipping towards the floor.
void beam(MeshBuilder& m, const glm::vec3& lamp, float length, float lampRadius, float endRadius, float dip, const glm::vec4& colour) {
    constexpr int kSides = 10;
    const glm::vec3 end = lamp + glm::vec3(0, -dip, length);
    // The midpoint of the centre line, a point inside the cone, goes to each quad. For the
    // headlamps, the centre's y falls from 0.55 to 0.10 while z runs from 2.4 to 5.9.
    const glm::vec3 axis = (lamp + end) * 0.5f;
    for (int i = 0; i < kSides; ++i) {
        const float a0 = 6.2831853f * i / kSides, a1 = 6.2831853f * (i + 1) / kSides;
        const glm::vec3 d0(std::cos(a0), std::sin(a0), 0.0f), d1(std::cos(a1), std::sin(a1), 0.0f);
        m.quad(lamp + d0 * lampRadius, lamp + d1 * lampRadius, end + d1 * endRadius, end + d0 * endRadius, colour, axis);
    }
}

// Headlamp beams and a light pool in front of the stand: the light switch's effect.
GameObject* buildFlare(GameObject* stand) {
    GameObject* flare = child(stand, "FlareLayer", {0, 0, 0});
    auto glow = material("HeadlampGlow", C(1.0f, 0.93f, 0.65f, 0.85f), engine::ShaderKind::Unlit);
    // Additive blending makes the beams and the pool brighten what they cover, and with depth
    // writes off they don't hide one another where they overlap.
    glow->setBlendMode(engine::BlendMode::Additive);
    glow->setDepthWrite(false);
    MeshBuilder m;
    for (float side : {-0.62f, 0.62f}) {
        m.box({side, 0.55f, 2.35f}, {0.42f, 0.18f, 0.08f}, C(1.0f));
        beam(m, {side, 0.55f, 2.4f}, 3.5f, 0.12f, 0.9f, 0.45f, C(0.6f));
    }
    m.box({0, 0.02f, 4.0f}, {2.8f, 0.01f, 3.0f}, C(0.45f));
    flare->addComponent<engine::MeshRenderer>(m.toMesh("Flare"), glow);
    flare->setActive(false);
    return flare;
}

void buildShowRoom(ShopScripts& shop, GameObject* stand) {
    engine::Lighting& light = engine::RenderSettings::lighting();
    // The settings are shared through a reference, so they go back to defaults first; otherwise
    // fields not set here would keep the previous scene's values.
    light = engine::Lighting{};
    light.sunDirection = {0.35f, -1.0f, -0.55f};
    // Every car starts black: a light room and floor so that its outline reads against them.
    light.ambient = {0.55f, 0.57f, 0.64f};

    MeshBuilder floor;
    floor.box({0, -0.06f, 0}, {60.0f, 0.1f, 60.0f}, C(1.0f));
    child(nullptr, "Floor", {0, 0, 0})->addComponent<engine::MeshRenderer>(floor.toMesh("ShowRoomFloor"), material("Floor", C(0.38f, 0.4f, 0.46f, 1)));
    MeshBuilder disc;
    disc.cone({0, -0.02f, 0}, 3.6f, 0.06f, 40, C(1.0f), 3.6f);
    child(stand, "Turntable", {0, 0, 0})->addComponent<engine::MeshRenderer>(disc.toMesh("Turntable"), material("Turntable", C(0.6f, 0.62f, 0.68f, 1)));

    // The rig: its pivot 6 m out in front of the stand, the camera looking back at the car.
    GameObject* rig = child(nullptr, "FreeLookCameraRig", {0, 0, 0});
    GameObject* pivot = child(rig, "Pivot", {0.0f, 1.5f, 6.0f});
    GameObject* cameraObject = child(pivot, "Main Camera", {0, 0, 0});
    cameraObject->setTag("MainCamera");
    cameraObject->transform().setLocalRotation(engine::Quat::euler(4.0f, 180.0f, 0.0f));
    auto* camera = cameraObject->addComponent<engine::Camera>();
    camera->setFieldOfView(50.0f);
    camera->setBackgroundColor(C(0.3f, 0.32f, 0.38f, 1));
    auto* look = rig->addComponent<FreeLookCam>();
    look->cameraRig = &stand->transform();
    look->initialPosition = stand->transform().localPosition();
    look->pivotObject = pivot;
    look->flareLayer = buildFlare(stand);

    GameObject* path = child(nullptr, "CameraPath", {0, 0, 0});
    path->addComponent<CameraPath>()->camera = cameraObject;

    const auto& templates = CarTemplates::all();
    for (int shopIndex = 0; shopIndex < ShopCatalog::CAR_COUNT; ++shopIndex) {
        const int id = ShopCatalog::toGamePlayCarID(shopIndex);
        // The car's origin sits one wheel radius above the stand's y = 0. The lookup uses the
        // gameplay ID, not the shop index; an ID past the end of the templates falls back to 0.35.
        const float lift = id < static_cast<int>(templates.size()) ? templates[static_cast<std::size_t>(id)].wheelRadius : 0.35f;
        GameObject* car = CarTemplates::buildDisplay(id, {0, lift, 0}, engine::Quat::identity());
        car->transform().setParent(&stand->transform(), false);
        car->transform().setLocalPosition({0, lift, 0});
        const std::string tag = std::to_string(shopIndex);
        // Each pass appends one entry to all four lists, so index shopIndex means the same car in
        // each. Every car has its own three materials, starting in palette entry 0.
        shop.HighColorMaterial.push_back(material("ShopHigh_" + tag, kPalette[0]));
        shop.colorMaterial.push_back(material("ShopMedium_" + tag, kPalette[0]));
        shop.lowMaterial.push_back(material("ShopLow_" + tag, kPalette[0]));
        car->setActive(false);
        shop.cars.push_back(car);
    }
    // The second paint tone of shop car 14 is the 16th high-detail entry.
    shop.HighColorMaterial.push_back(material("ShopHigh_15", kPalette[0]));
    // A second pass, because car 14 needs entry 15, which exists only once the loop above has
    // ended. Index 15 is that extra entry only while CAR_COUNT is 15.
    for (int shopIndex = 0; shopIndex < ShopCatalog::CAR_COUNT; ++shopIndex) {
        const auto at = static_cast<std::size_t>(shopIndex);
        paintWith(shop.cars[at], shop.HighColorMaterial[at], shopIndex == 14 ? shop.HighColorMaterial[15] : nullptr,
                  shop.colorMaterial[at], shop.lowMaterial[at]);
    }
    shop.colors = kPalette;
    shop.freeLookCam = look;
    shop.cameraPath = path;
}

void buildCarShop() {
    registerMenuArt();
    registerShopArt();
    engine::UiRoot* root = MenuScreen::show("CarShop", "CarShop");
    engine::UiLayout& layout = root->layout();
    // The controller rides on the turning stand; the items tab's controller on the screen.
    GameObject* stand = child(nullptr, "ShowRoom", {0, 0, 0});
    stand->addComponent<TurningStand>();
    auto* shop = stand->addComponent<ShopScripts>();
    buildShowRoom(*shop, stand);
    // Binding waits until the show-room is built, so the cars, materials and camera are in place
    // when the controls are connected.
    shop->bindControls(layout);
    auto* items = root->gameObject().addComponent<ItemsMenu>();
    items->bindControls(layout);
    shop->itemsMenu = items;
}

void buildPowerUpMenu() {
    registerMenuArt();
    registerShopArt();
    MenuScreen::build<PowerUpMenu>("PowerUpMenu");
}

void buildPaymentMenu() {
    registerMenuArt();
    registerShopArt();
    MenuScreen::build<PaymentMenu>("PaymentMenu");
}

} // namespace

void registerShopArt() {
    using Art = ProceduralArt;
    static std::vector<std::pair<std::string, std::shared_ptr<engine::Texture>>> drawn;
    // The pictures are drawn on the first call and kept for the life of the process; later calls
    // go straight to the registration loop at the end.
    if (drawn.empty()) {
        const C white(1.0f), gold(1.0f, 0.84f, 0.3f, 1.0f);
        const C kinds[ItemsMenu::KINDS] = {C(0.1f, 0.8f, 0.9f, 1), C(0.2f, 0.5f, 1.0f, 1), C(0.5f, 0.3f, 0.9f, 1),
                                           C(0.9f, 0.2f, 0.3f, 1), C(0.9f, 0.35f, 0.1f, 1), C(0.2f, 0.7f, 0.3f, 1)};
        const char* letters[ItemsMenu::KINDS] = {"NT", "NR", "NX", "POL", "ACC", "HND"};
        for (int i = 0; i < ItemsMenu::ITEMS; ++i) {
            // Items are numbered kind by kind: 0 to LEVELS - 1 are kind 0, and item LEVELS is kind
            // 1 at level 0. ITEMS must not exceed KINDS * LEVELS, or kind would run past both
            // arrays.
            const int kind = i / ItemsMenu::LEVELS, level = i % ItemsMenu::LEVELS;
            engine::Image icon = Art::roundedFrame(50, 50, 9.0f, 2.0f, kinds[kind], white);
            engine::Image text = Art::iconWithText(50, 30, C(0, 0, 0, 0), letters[kind], 15.0f, white);
            Art::blendOver(icon, text, 0, 4);
            // One dot for level 0 and one more per level, 7 pixels apart: level 2 gets dots at x =
            // 8, 15 and 22.
            for (int p = 0; p <= level; ++p) Art::blendOver(icon, Art::circle(6, gold), 8 + p * 7, 38);
            drawn.push_back({"shop_item_" + std::to_string(i), Art::texture(std::move(icon), "shop_item_" + std::to_string(i))});
        }
        const char* boosters[ShopCatalog::BOOSTER_COUNT] = {"2xN", "2x$", "FULL", "KIT", "1ST", "AUTO", "SAFE", "2xS"};
        // The tint slides from blue towards red along the row: booster 0 has red 0.15 and blue
        // 0.85, booster 7 has 0.78 and 0.29.
        for (int b = 0; b < ShopCatalog::BOOSTER_COUNT; ++b)
            drawn.push_back({"shop_booster_" + std::to_string(b),
                             Art::texture(Art::iconWithText(80, 80, C(0.15f + 0.09f * b, 0.35f, 0.85f - 0.08f * b, 1), boosters[b], 20.0f, white),
                                          "shop_booster_" + std::to_string(b))});
        drawn.push_back({"shop_slot_empty", Art::texture(Art::roundedFrame(56, 56, 8.0f, 2.0f, C(0, 0, 0, 0.35f), C(1, 1, 1, 0.4f)), "shop_slot_empty")});
        drawn.push_back({"shop_lock", Art::texture(Art::iconWithText(72, 72, C(0.1f, 0.1f, 0.14f, 0.9f), "LOCK", 14.0f, gold), "shop_lock")});
        drawn.push_back({"choose", Art::texture(Art::roundedFrame(56, 72, 8.0f, 3.0f, C(1, 1, 1, 0.12f), gold), "choose")});
        drawn.push_back({"none", Art::texture(Art::roundedFrame(56, 72, 8.0f, 1.0f, C(0, 0, 0, 0.25f), C(1, 1, 1, 0.15f)), "none")});
    }
    // Only names the UI resources lack are added, so a repeated call replaces nothing, and cleared
    // textures come back from `drawn` without being drawn again.
    for (const auto& [name, texture] : drawn)
        if (!engine::UiResources::texture(name)) engine::UiResources::addTexture(name, texture);
}

void registerShopScenes() {
    // The builders repeat these names as arguments to MenuScreen, so a rename has to reach both
    // places.
    engine::SceneManager::registerScene("CarShop", buildCarShop);
    engine::SceneManager::registerScene("PowerUpMenu", buildPowerUpMenu);
    engine::SceneManager::registerScene("PaymentMenu", buildPaymentMenu);
}

} // namespace vantorel
