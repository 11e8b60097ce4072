/*
 * These tests check the camera's mapping from world to screen and which meshes a frame draws, in
 * which order. Each builds a small scene on the shared fixture, runs frame(), and reads back what
 * the recording backend, null(), noted. Those records cover the latest frame only, so a test can
 * change something, run another frame and look again. The screen centre is at (400, 240), and the
 * camera looks along +z until a test turns it.
 */
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/mesh_renderer.hpp"
#include "engine/render/primitives.hpp"
#include "render_fixture.hpp"

using namespace engine;

TEST_F(RenderFixture, WorldToScreenIsLeftHandedWithTheOriginBottomLeft) {
    struct Case {
        glm::vec3 world;
        int dx, dy; // sign of the offset from the screen centre
    } cases[] = {
        {{0, 0, 10}, 0, 0}, {{3, 0, 10}, 1, 0}, {{-3, 0, 10}, -1, 0}, {{0, 3, 10}, 0, 1}, {{0, -3, 10}, 0, -1},
    };
    for (const Case& c : cases) {
        const glm::vec3 s = camera->worldToScreenPoint(c.world);
        // The z of a screen point is the distance along the view direction in world units, not a
        // depth between 0 and 1, and moving sideways does not change it.
        EXPECT_NEAR(s.z, 10.0f, 1e-4f);
        auto sign = [](float v) { return std::fabs(v) < 1e-3f ? 0 : (v > 0 ? 1 : -1); };
        EXPECT_EQ(sign(s.x - 400.0f), c.dx) << c.world.x << "," << c.world.y;
        EXPECT_EQ(sign(s.y - 240.0f), c.dy) << c.world.x << "," << c.world.y;
    }
    // 60 degrees vertical: a point at the top edge of the view maps to the top row.
    const float top = 10.0f * std::tan(glm::radians(30.0f));
    // tan 30° is about 0.577, so the point is about 5.77 up at distance 10. It lies half a screen,
    // 240, above the centre: 240 + 240 = 480.
    EXPECT_NEAR(camera->worldToScreenPoint({0, top, 10}).y, 480.0f, 0.01f);
    // Turning the camera turns the view: looking along +x, a point at +x is in front.
    cameraObject->transform().setEulerAngles({0, 90, 0});
    EXPECT_NEAR(camera->worldToScreenPoint({10, 0, 0}).x, 400.0f, 1e-2f);
    EXPECT_NEAR(camera->worldToScreenPoint({10, 0, 0}).z, 10.0f, 1e-3f);
}

TEST_F(RenderFixture, ProjectionOverrideIsUsedUntilReset) {
    const glm::vec3 p(2, 1, 10);
    const glm::vec3 before = camera->worldToScreenPoint(p);
    glm::mat4 m = camera->projectionMatrix();
    // glm indexes by column first, and [0][0] scales x. Doubling it doubles the offset from the
    // centre at 400 and leaves y alone.
    m[0][0] *= 2.0f; // the horizontal squeeze of an aspect-ratio fix
    camera->setProjectionMatrix(m);
    const glm::vec3 after = camera->worldToScreenPoint(p);
    EXPECT_NEAR(after.x - 400.0f, 2.0f * (before.x - 400.0f), 1e-2f);
    EXPECT_NEAR(after.y, before.y, 1e-3f);
    frame();
    ASSERT_EQ(null().cameras().size(), 1u);
    // The frame must use the override as well, not just worldToScreenPoint, and pass it on
    // unchanged.
    EXPECT_EQ(null().cameras()[0].projection, m);
    camera->resetProjectionMatrix();
    EXPECT_NEAR(camera->worldToScreenPoint(p).x, before.x, 1e-3f);
    // Far clipping follows the setting.
    camera->setFarClipPlane(2000.0f);
    // A point exactly on the far plane has depth 1 after the division by w, so moving the plane to
    // 2000 must put z = 2000 there.
    const glm::vec4 clip = camera->projectionMatrix() * glm::vec4(0, 0, 2000.0f, 1.0f);
    EXPECT_NEAR(clip.z / clip.w, 1.0f, 1e-4f);
}

TEST_F(RenderFixture, OnlyVisibleEnabledRenderersOnDrawnLayersAreDrawn) {
    auto mesh = primitives::box();
    auto mat = Material::create("Grey");
    auto place = [&](const char* name, glm::vec3 pos) {
        GameObject* go = GameObject::create(name);
        go->transform().setPosition(pos);
        return go->addComponent<MeshRenderer>(mesh, mat);
    };
    place("Ahead", {0, 0, 10});
    place("Behind", {0, 0, -10});
    place("Beyond far plane", {0, 0, 5000});
    place("Switched off", {0, 0, 12})->setEnabled(false);
    place("Inactive", {0, 0, 14})->gameObject().setActive(false);
    MeshRenderer* layered = place("Layer 9", {1, 0, 10});
    // This box lies well within the view, so only the layer mask can keep it out. The mask has one
    // bit per layer, and the line below clears just bit 9.
    layered->gameObject().setLayer(9);
    camera->setCullingMask(~(1u << 9));
    frame();
    const auto draws = null().find(DrawRecord::Type::Mesh);
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].object, "Ahead");
    // The two culled are the box behind the camera and the one beyond the far plane. Disabled,
    // inactive and masked-out renderers are left out without being counted.
    EXPECT_EQ(RenderSystem::lastFrame().culled, 2u);
    // The projected box lands in the middle of the screen.
    EXPECT_TRUE(draws[0].screenBounds.contains({400, 240}));
    // A disabled camera draws nothing.
    camera->setEnabled(false);
    frame();
    EXPECT_EQ(null().recordCount(), 0u);
}

TEST_F(RenderFixture, OpaqueDrawsGroupByMaterialAndTransparentOnesFollowFarToNear) {
    auto mesh = primitives::box();
    auto red = Material::create("Red"), blue = Material::create("Blue");
    auto glass = Material::create("Glass");
    glass->setBlendMode(BlendMode::Alpha);
    int n = 0;
    // The materials alternate on purpose, so drawing in creation order would not pass.
    for (auto& m : {red, blue, red, glass, blue, glass}) {
        GameObject* go = GameObject::create("Object " + std::to_string(n));
        // n goes up here, after the name has used it, so object n stands at z = 5 + 3n. The glass
        // ones are objects 3 at 14 and 5 at 20, which is why 5 comes first.
        go->transform().setPosition({0, 0, 5.0f + 3.0f * n++});
        go->addComponent<MeshRenderer>(mesh, m);
    }
    frame();
    const auto draws = null().find(DrawRecord::Type::Mesh);
    ASSERT_EQ(draws.size(), 6u);
    std::vector<std::string> materials;
    for (const auto& d : draws) materials.push_back(d.material);
    // Each opaque material once as a run, then the transparent ones.
    EXPECT_EQ(materials[0], materials[1]);
    EXPECT_EQ(materials[2], materials[3]);
    // Which opaque material goes first is left open; only the grouping is required.
    EXPECT_NE(materials[0], materials[2]);
    EXPECT_EQ(materials[4], "Glass");
    EXPECT_EQ(materials[5], "Glass");
    EXPECT_EQ(draws[4].object, "Object 5"); // farther glass first
    EXPECT_EQ(draws[5].object, "Object 3");
}

TEST_F(RenderFixture, AMeshFilledOnFirstLookIsFilledOnceAndDrawsWhereItWasMade) {
    auto mat = Material::create("Grey");
    int fills = 0;
    GameObject* late = GameObject::create("Filled late");
    late->transform().setPosition({0, 0, 20});
    auto* lazy = late->addComponent<MeshRenderer>(
        "Late", [&fills](Mesh& mesh) {
            ++fills;
            mesh.append(*primitives::box(), glm::mat4(1.0f));
        },
        mat);
    GameObject* early = GameObject::create("Filled at once");
    early->transform().setPosition({0, 0, 10});
    early->addComponent<MeshRenderer>(primitives::box(), mat);
    // Adding the component must not fill the mesh; the first frame does, and the second must not
    // do it again.
    EXPECT_EQ(fills, 0);
    frame();
    frame();
    EXPECT_EQ(fills, 1);
    EXPECT_EQ(lazy->mesh()->name(), "Late");
    EXPECT_EQ(lazy->mesh()->triangleCount(), primitives::box()->triangleCount());
    // One material: the meshes draw in the order they were made, the late-filled one first.
    const auto draws = null().find(DrawRecord::Type::Mesh);
    ASSERT_EQ(draws.size(), 2u);
    // The late one is also the farther, at 20 against 10, so sorting near to far would turn the
    // two round.
    EXPECT_EQ(draws[0].object, "Filled late");
    EXPECT_EQ(draws[1].object, "Filled at once");
}

TEST_F(RenderFixture, SubMeshesTakeTheirOwnMaterialsAndColourChangesShowAtOnce) {
    auto mesh = primitives::box();
    // Each pair is a start and a count of indices. The box's 36 indices are split into two halves
    // of 18, or 6 triangles each, which add up to the 12 checked below.
    mesh->subMeshes = {{0, 18}, {18, 18}};
    auto body = Material::create("Body"), glass = Material::create("Window");
    GameObject* car = GameObject::create("Car");
    car->transform().setPosition({0, 0, 8});
    auto* r = car->addComponent<MeshRenderer>(mesh, body);
    r->setSharedMaterials({body, glass});
    frame();
    auto draws = null().findObject("Car");
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0].triangles + draws[1].triangles, 12u);
    // Only the shared material is changed, not the renderer, so the next frame must read the
    // colour afresh.
    body->setColor({0.7f, 0, 0, 1});
    frame();
    draws = null().findObject("Car");
    // Looked up by material name, because the order of the two sub-mesh draws is not part of what
    // is tested.
    const auto it = std::find_if(draws.begin(), draws.end(), [](const DrawRecord& d) { return d.material == "Body"; });
    ASSERT_NE(it, draws.end());
    EXPECT_EQ(it->color, glm::vec4(0.7f, 0, 0, 1));
}
