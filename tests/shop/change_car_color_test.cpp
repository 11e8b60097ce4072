/*
 * Builds two cars of one model, runs a frame of ChangeCarColor and checks that the one named
 * "Player" wears the profile's stored colour while the other, and the model's shared paint, stay
 * as they were.
 */
#include "shop/change_car_color.hpp"

#include <gtest/gtest.h>

#include "engine/core/maths.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "scenes/car_templates.hpp"
#include "tests/frontend/menu_fixture.hpp"

namespace vantorel {
namespace {

using menutest::MenuTest;

class ChangeCarColorTest : public MenuTest {};

// Reads the first material of one detail level. Nothing is checked for null, so the car must have
// a Body_LOD child for that level.
glm::vec4 paintOf(engine::GameObject* car, int level) {
    auto* body = car->transform().find("Body_LOD" + std::to_string(level));
    return body->gameObject().getComponent<engine::MeshRenderer>()->sharedMaterials()[0]->color();
}

TEST_F(ChangeCarColorTest, ThePlayersRaceCarTakesItsStoredColourAndAnOpponentOfTheSameModelKeepsItsPaint) {
    profile().SelectedCar(10);
    // The colour is stored before the component exists, so it is there when the component's first
    // frame runs.
    auto& record = profile().CarProfile()[10];
    record.boughtColor(4);
    record.Color(4);
    engine::GameObject* player = CarTemplates::build(10, {0, 0, 0}, engine::Quat::identity());
    player->setName("Player");
    engine::GameObject* opponent = CarTemplates::build(10, {10, 0, 0}, engine::Quat::identity());
    const glm::vec4 shared = CarTemplates::paint(10)->color();
    engine::GameObject::create("Game")->addComponent<ChangeCarColor>();
    frames(1);
    for (int level = 0; level < 3; ++level) {
        EXPECT_EQ(paintOf(player, level), ShopCatalog::palette()[4]) << level;
        EXPECT_EQ(paintOf(opponent, level), shared) << level;
    }
    // Had the colour been written into the shared material, each car of model 10 using it would
    // have changed.
    EXPECT_EQ(CarTemplates::paint(10)->color(), shared);
}

} // namespace
} // namespace vantorel
