/*
 * Builds a fixed scene that exercises each kind of drawing: lighting and camera, ground, three
 * shapes with blob shadows, particles, a trail, 3D text and a 2D overlay. The build step runs
 * through the function handed to SceneManager and only creates objects and sets their values.
 * After that two components do the work: TestSceneOrbit moves the trail's carrier on update, and
 * TestSceneOverlay draws the 2D layer from a GUI hook that it holds while enabled.
 */
#include "engine/render/test_scene.hpp"

#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/core/scene_manager.hpp"
#include "engine/core/time.hpp"
#include "engine/render/blob_shadow.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/canvas.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/primitives.hpp"
#include "engine/render/render_settings.hpp"
#include "engine/render/text_mesh.hpp"
#include "engine/render/trail_renderer.hpp"

namespace engine {

void TestScene::registerScene() {
    if (!SceneManager::hasScene(kName)) SceneManager::registerScene(kName, [] { build(); });
}

void TestScene::build() {
    Lighting& light = RenderSettings::lighting();
    // Lighting is shared by all scenes, so it goes back to defaults first; otherwise a field not
    // set below would keep the previous scene's value.
    light = Lighting{};
    light.sunDirection = {0.35f, -1.0f, 0.45f};
    light.sunColor = {0.95f, 0.92f, 0.85f};
    light.ambient = {0.40f, 0.42f, 0.48f};
    light.fog = true;
    light.fogColor = {0.62f, 0.74f, 0.86f};
    light.fogStart = 80.0f;
    light.fogEnd = 400.0f;

    GameObject* cam = GameObject::create("Main Camera");
    cam->setTag("MainCamera");
    cam->transform().setPosition({0.0f, 6.0f, -12.0f});
    cam->transform().lookAt({0.0f, 0.5f, 8.0f});
    Camera* camera = cam->addComponent<Camera>();
    // Matching the fog colour lets distant ground fade into the background without a visible edge.
    camera->setBackgroundColor({light.fogColor, 1.0f});
    // Lies beyond fogEnd at 400, so the far plane cuts only what the fog already covers.
    camera->setFarClipPlane(500.0f);

    auto groundMat = Material::create("Ground");
    groundMat->setColor({kGroundColor[0], kGroundColor[1], kGroundColor[2], kGroundColor[3]});
    GameObject* ground = GameObject::create("Ground");
    ground->addComponent<MeshRenderer>(primitives::plane({400.0f, 400.0f}, 8), groundMat);

    struct Shape {
        const char* name;
        std::shared_ptr<Mesh> mesh;
        // Heights are chosen for a ground at y = 0: the box of size 2 sits at 1.0 and the cylinder
        // of 2.4 at 1.2, half their size.
        glm::vec3 at;
        glm::vec4 colour;
    } shapes[] = {
        {"Red Box", primitives::box({2, 2, 2}), {-4.5f, 1.0f, 7.0f}, {0.85f, 0.15f, 0.12f, 1}},
        {"Blue Sphere", primitives::sphere(1.2f), {0.0f, 1.2f, 9.0f}, {0.15f, 0.3f, 0.9f, 1}},
        {"Yellow Cylinder", primitives::cylinder(0.9f, 2.4f), {4.5f, 1.2f, 7.0f}, {0.95f, 0.8f, 0.1f, 1}},
    };
    for (const Shape& s : shapes) {
        GameObject* go = GameObject::create(s.name);
        go->transform().setPosition(s.at);
        auto mat = Material::create(std::string(s.name) + " Material");
        mat->setColor(s.colour);
        go->addComponent<MeshRenderer>(s.mesh, mat);
        // The shadow is an object of its own at ground height, not a child, so moving a shape
        // later would leave its shadow behind.
        GameObject* shadow = GameObject::create(std::string(s.name) + " Shadow");
        shadow->transform().setPosition({s.at.x, 0.0f, s.at.z});
        shadow->addComponent<BlobShadow>()->size = {3.0f, 3.0f};
    }

    GameObject* fountain = GameObject::create("Sparks");
    fountain->transform().setPosition({0.0f, 0.2f, 4.0f});
    fountain->transform().setEulerAngles({-90.0f, 0.0f, 0.0f}); // cone axis up
    auto* ps = fountain->addComponent<ParticleSystem>();
    ps->rateOverTime = 60.0f;
    ps->startSpeed = {3.0f, 5.0f};
    // With 60 particles a second, lifetimes of 0.8 to 1.2 seconds keep roughly 48 to 72 alive once
    // the fountain is running.
    ps->startLifetime = {0.8f, 1.2f};
    ps->startSize = {0.3f, 0.5f};
    ps->startColor = {1.0f, 0.6f, 0.15f, 1.0f};
    ps->gravityModifier = 0.5f;
    ps->sizeOverLifetimeEnd = 0.2f;
    ps->colorOverLifetimeEnd = {1.0f, 0.3f, 0.1f, 0.0f};

    GameObject* runner = GameObject::create("Trail");
    auto* orbit = runner->addComponent<TestSceneOrbit>();
    orbit->radius = 6.0f;
    auto* trail = runner->addComponent<TrailRenderer>();
    // At the orbit's default 90 degrees per second, 1.5 seconds covers 135 degrees of the circle,
    // so the trail never closes on itself.
    trail->time = 1.5f;
    trail->startWidth = 0.6f;
    trail->endWidth = 0.05f;
    trail->startColor = {1.0f, 1.0f, 1.0f, 0.9f};
    trail->endColor = {0.3f, 0.8f, 1.0f, 0.0f};

    GameObject* sign = GameObject::create("Sign");
    sign->transform().setPosition({0.0f, 4.2f, 12.0f});
    auto* text = sign->addComponent<TextMesh>();
    text->setText("ENGINE TEST");
    text->setCharacterSize(1.6f);
    text->setColor({1.0f, 1.0f, 1.0f, 1.0f});

    GameObject::create("Overlay")->addComponent<TestSceneOverlay>();
}

void TestSceneOrbit::update() {
    // Scaling by the frame time keeps the speed independent of the frame rate; a full turn takes 4
    // seconds at the default.
    angle_ += degreesPerSecond * Time::deltaTime();
    const float a = angle_ * 3.14159265f / 180.0f;
    // With radius 6 and centerZ 10, angle 0 gives z = 16 at x = 0, and 90 degrees gives x = 6 at z
    // = 10.
    transform().setPosition({radius * std::sin(a), height, centerZ + radius * std::cos(a)});
}

void TestSceneOverlay::onEnable() {
    // The hook captures a Ref instead of this, so a call that comes after the component is gone
    // gets null and draws nothing.
    Ref<TestSceneOverlay> self(this);
    hook_ = Engine::addHook(FramePhase::Gui, [self] {
        if (TestSceneOverlay* o = self.get(); o && o->isActiveAndEnabled()) o->draw();
    });
}

// Pairs with onEnable(); without it, each switch off and on would leave one more hook drawing the
// layer.
void TestSceneOverlay::onDisable() { Engine::removeHook(hook_); }

void TestSceneOverlay::draw() {
    Canvas::setMatrix(Canvas::virtualFrameMatrix());
    // A dark panel with the title on it, where the screenshot test looks for text.
    Canvas::drawRect(TestScene::kTextPanel, {0.05f, 0.05f, 0.08f, 0.85f});
    TextSettings title;
    title.size = 34.0f;
    title.anchor = TextAnchor::MiddleLeft;
    Canvas::drawText(TestScene::kTitleRect, TestScene::kTitle, title, {1, 1, 1, 1});

    TextSettings italic;
    italic.size = 18.0f;
    italic.style = FontStyle::Italic;
    Canvas::drawText({30, 92, 360, 24}, TestScene::kItalic, italic, {1.0f, 0.85f, 0.3f, 1.0f});
    TextSettings small;
    small.size = 12.0f;
    Canvas::drawText({30, 118, 360, 18}, TestScene::kSmall, small, {1, 1, 1, 1});

    // Bars of a HUD, and a bold label turned about its centre.
    const glm::vec4 colours[] = {{0.9f, 0.2f, 0.2f, 0.9f}, {0.2f, 0.9f, 0.3f, 0.9f}, {0.2f, 0.5f, 1.0f, 0.9f}};
    // The bars start at y 24, 50 and 76 with widths 200, 150 and 100.
    for (int i = 0; i < 3; ++i) Canvas::drawRect({560.0f, 24.0f + i * 26.0f, 200.0f - i * 50.0f, 18.0f}, colours[i]);
    // The rectangle drawn next overlaps this clip on all four sides, so a clip that fails shows at
    // any edge. The pop must follow, or the bold label at y 380 would be cut away as well.
    Canvas::pushClip({560, 110, 120, 40});
    Canvas::drawRect({540, 100, 200, 60}, {1.0f, 1.0f, 1.0f, 0.5f}); // clipped to 120 x 40
    Canvas::popClip();
    // The rotation is applied first and the frame matrix second, so the pivot is in virtual units:
    // (660, 400) is the middle of the label's rectangle.
    Canvas::setMatrix(Canvas::virtualFrameMatrix() * Canvas::rotationAbout(-8.0f, {660, 400}));
    TextSettings bold;
    bold.size = 28.0f;
    bold.style = FontStyle::Bold;
    bold.anchor = TextAnchor::MiddleCenter;
    Canvas::drawText({560, 380, 200, 40}, TestScene::kBold, bold, {1.0f, 0.85f, 0.1f, 1.0f});
    // Drops the rotation so that it does not carry over to whatever is drawn next.
    Canvas::setMatrix(Canvas::virtualFrameMatrix());
}

} // namespace engine
