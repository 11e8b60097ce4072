#include <csignal>
#include <cstdio>
#include <filesystem>
#include <string>

#include <unistd.h>

#include <SDL.h>
#include <gtest/gtest.h>

#include "app/shot_command.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene_manager.hpp"
#include "engine/input/input.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/canvas.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/primitives.hpp"
#include "engine/render/render_settings.hpp"
#include "engine/render/display.hpp"
#include "engine/render/graphics.hpp"
#include "engine/render/image.hpp"
#include "engine/render/render_system.hpp"
#include "engine/render/test_scene.hpp"

using namespace engine;

namespace {

// Named after the process, so test runs from other build folders at the same time never share it.
std::string tempPng(const char* name) {
    return (std::filesystem::temp_directory_path() / (std::to_string(getpid()) + "_" + name)).string();
}

} // namespace

// Needs an X server (xvfb-run): the real OpenGL backend draws the test scene into a picture.
TEST(Display, TheShotOfTheTestSceneShowsTheGroundAndTheText) {
    Engine::resetForTests();
    const std::string out = tempPng("vantorel_test_scene.png");
    std::remove(out.c_str());
    const char* argv[] = {"vantorel", "shot", "--scene", TestScene::kName, "--frames", "20", "--out", out.c_str()};
    ASSERT_EQ(vantorel::runShotCommand(8, const_cast<char**>(argv)), 0);
    auto shot = Image::loadPng(out);
    ASSERT_TRUE(shot);
    ASSERT_EQ(shot->width(), 800);
    ASSERT_EQ(shot->height(), 480);

    // The lit ground, where the ground is: green and brighter than the sky's blue would make it.
    const glm::vec3 base(TestScene::kGroundColor[0], TestScene::kGroundColor[1], TestScene::kGroundColor[2]);
    for (int x : {60, 400, 740}) {
        const glm::u8vec4 p = shot->pixel(x, 470);
        SCOPED_TRACE(testing::Message() << "ground at " << x << ": " << int(p.r) << "," << int(p.g) << "," << int(p.b));
        EXPECT_GT(p.g, p.r + 40);
        EXPECT_GT(p.g, p.b + 40);
        // Lit by ambient plus the sun at about 1.2 times the base colour.
        EXPECT_NEAR(p.g, base.g * 1.22f * 255.0f, 25.0f);
    }
    // Text pixels where the title is: bright glyph pixels on the dark panel, in the title's box.
    int bright = 0, dark = 0;
    const Rect r = TestScene::kTitleRect;
    for (int y = static_cast<int>(r.y); y < r.yMax(); ++y)
        for (int x = static_cast<int>(r.x); x < r.xMax(); ++x) {
            const glm::u8vec4 p = shot->pixel(x, y);
            if (p.r > 200 && p.g > 200 && p.b > 200) ++bright;
            if (p.r < 50 && p.g < 50 && p.b < 60) ++dark;
        }
    EXPECT_GT(bright, 400);
    EXPECT_GT(dark, 2000);
    // The italic line is drawn in its yellowish colour.
    int yellow = 0;
    for (int y = 92; y < 116; ++y)
        for (int x = 30; x < 390; ++x) {
            const glm::u8vec4 p = shot->pixel(x, y);
            if (p.r > 180 && p.g > 170 && p.b < 150) ++yellow;
        }
    EXPECT_GT(yellow, 80);
    // The sky above the horizon is the fog colour.
    const glm::u8vec4 sky = shot->pixel(400, 5);
    EXPECT_GT(sky.b, sky.r);
    std::remove(out.c_str());
}

TEST(Display, ClosingTheWindowOrSigtermRequestsQuit) {
    Engine::resetForTests();
    Display::Options o;
    o.window.width = 320;
    o.window.height = 200;
    auto display = Display::open(o);
    ASSERT_TRUE(display);
    EXPECT_EQ(Graphics::renderer().backendName(), "opengl");
    Engine::runFrame(1.0f / 30.0f);
    EXPECT_FALSE(Engine::quitRequested());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    Engine::runFrame(1.0f / 30.0f);
    EXPECT_TRUE(Engine::quitRequested());

    Engine::resetForTests();
    RenderSystem::install();
    Input::install(nullptr);
    display.reset();
    display = Display::open(o);
    ASSERT_TRUE(display);
    std::raise(SIGTERM); // SDL turns it into a quit event
    Engine::runFrame(1.0f / 30.0f);
    EXPECT_TRUE(Engine::quitRequested());
    // Closing puts the null devices back.
    display.reset();
    EXPECT_EQ(Graphics::renderer().backendName(), "null");
    Engine::resetForTests();
}

TEST(Display, TheWindowShowsTheSceneScaledAndAResizedWindowKeepsTheVirtualFrame) {
    Engine::resetForTests();
    Display::Options o;
    o.window.width = 640;
    o.window.height = 384;
    auto display = Display::open(o);
    ASSERT_TRUE(display);
    TestScene::registerScene();
    ASSERT_TRUE(SceneManager::loadSceneNow(TestScene::kName));
    Image shot;
    bool ok = false;
    for (int i = 0; i < 5; ++i) {
        if (i == 4) RenderSystem::captureNextFrame([&](const Image& img, bool good) {
            shot = img;
            ok = good;
        });
        Engine::runFrame(1.0f / 30.0f);
    }
    ASSERT_TRUE(ok);
    EXPECT_EQ(shot.width(), 640);
    // The title panel follows the virtual frame: 800 x 480 mapped onto 640 x 384.
    const glm::u8vec4 panel = shot.pixel(static_cast<int>(TestScene::kTextPanel.x * 0.8f) + 4,
                                         static_cast<int>(TestScene::kTextPanel.yMax() * 0.8f) - 3);
    EXPECT_LT(panel.r, 60);
    if (const char* keep = std::getenv("VANTOREL_KEEP_WINDOW_SHOT")) shot.savePng(keep);
    Engine::resetForTests();
    display.reset();
}

// Many objects of one mesh and material go to the device as one instanced draw; each must
// still land where its own transform puts it. Blending is checked on the same picture.
TEST(Display, InstancedDrawsKeepTheirOwnPosesAndBlendingMixesColours) {
    Engine::resetForTests();
    Display::Options o;
    o.window.hidden = true;
    o.offscreenWidth = 400;
    o.offscreenHeight = 200;
    o.input = false;
    auto display = Display::open(o);
    ASSERT_TRUE(display);
    RenderSettings::reset();
    GameObject* camObj = GameObject::create("Camera");
    auto* cam = camObj->addComponent<Camera>();
    cam->setBackgroundColor({0, 0, 0, 1});
    auto box = primitives::box({1, 1, 1});
    auto red = Material::create("Red", ShaderKind::Unlit);
    red->setColor({1, 0, 0, 1});
    std::vector<glm::vec3> spots;
    for (int i = 0; i < 5; ++i) {
        GameObject* go = GameObject::create("Box " + std::to_string(i));
        go->transform().setPosition({-6.0f + 3.0f * i, 0, 12});
        go->addComponent<MeshRenderer>(box, red);
        spots.push_back(go->transform().position());
    }
    // A green additive quad over the middle box turns it yellow; a half-transparent blue one
    // over the background makes it dark blue.
    auto add = Material::create("Glow", ShaderKind::Unlit);
    add->setBlendMode(BlendMode::Additive);
    add->setColor({0, 1, 0, 1});
    GameObject* glow = GameObject::create("Glow");
    glow->transform().setPosition({0, 0, 11});
    glow->addComponent<MeshRenderer>(primitives::quad({0.5f, 0.5f}), add);
    auto glass = Material::create("Glass", ShaderKind::Unlit);
    glass->setBlendMode(BlendMode::Alpha);
    glass->setColor({0, 0, 1, 0.5f});
    GameObject* pane = GameObject::create("Pane");
    pane->transform().setPosition({0, 3, 11});
    pane->addComponent<MeshRenderer>(primitives::quad({1, 1}), glass);

    Image shot;
    RenderSystem::captureNextFrame([&](const Image& img, bool ok) {
        ASSERT_TRUE(ok);
        shot = img;
    });
    Engine::runFrame(1.0f / 30.0f);
    ASSERT_EQ(shot.width(), 400);
    EXPECT_LT(display->renderer().drawCallsLastFrame(), 5u); // the five boxes were one call
    for (std::size_t i = 0; i < spots.size(); ++i) {
        const glm::vec3 s = cam->worldToScreenPoint(spots[i] + glm::vec3(0.3f, 0.3f, -0.5f));
        const glm::u8vec4 p = shot.pixel(static_cast<int>(s.x), 200 - static_cast<int>(s.y));
        EXPECT_GT(p.r, 200) << "box " << i;
        EXPECT_LT(p.b, 40) << "box " << i;
        EXPECT_LT(p.g, 40) << "box " << i;
        // Between two boxes: background.
        const glm::vec3 gap = cam->worldToScreenPoint(spots[i] + glm::vec3(1.5f, 0, 0));
        if (i + 1 < spots.size()) {
            EXPECT_LT(shot.pixel(static_cast<int>(gap.x), 200 - static_cast<int>(gap.y)).r, 30);
        }
    }
    const glm::vec3 mid = cam->worldToScreenPoint({0, 0, 11});
    const glm::u8vec4 y = shot.pixel(static_cast<int>(mid.x), 200 - static_cast<int>(mid.y));
    EXPECT_GT(y.r, 200);
    EXPECT_GT(y.g, 200);
    const glm::vec3 up = cam->worldToScreenPoint({0, 3, 11});
    const glm::u8vec4 b = shot.pixel(static_cast<int>(up.x), 200 - static_cast<int>(up.y));
    EXPECT_NEAR(b.b, 128, 10);
    EXPECT_LT(b.r, 10);
    Engine::resetForTests();
    display.reset();
}

// A mesh whose indices point past its vertices is refused with a log line instead of letting
// the device read outside the buffer; once mended it draws.
TEST(Display, AMeshWithBadIndicesIsNotDrawnUntilMended) {
    Engine::resetForTests();
    Display::Options o;
    o.window.hidden = true;
    o.offscreenWidth = 200;
    o.offscreenHeight = 100;
    o.input = false;
    auto display = Display::open(o);
    ASSERT_TRUE(display);
    GameObject::create("Camera")->addComponent<Camera>()->setBackgroundColor({0, 0, 0, 1});
    auto mesh = primitives::quad({4, 4});
    mesh->indices.push_back(99);
    mesh->indices.push_back(0);
    mesh->indices.push_back(1);
    mesh->markModified();
    auto white = Material::create("White", ShaderKind::Unlit);
    GameObject* go = GameObject::create("Broken");
    go->transform().setPosition({0, 0, 5});
    go->addComponent<MeshRenderer>(mesh, white);
    LogCapture log;
    Image shot;
    auto grab = [&] {
        RenderSystem::captureNextFrame([&](const Image& img, bool) { shot = img; });
        Engine::runFrame(1.0f / 30.0f);
    };
    grab();
    EXPECT_TRUE(log.contains("indices past its vertices"));
    EXPECT_LT(shot.pixel(100, 50).r, 10);
    mesh->indices.resize(6);
    mesh->markModified();
    grab();
    EXPECT_GT(shot.pixel(100, 50).r, 240);
    Engine::resetForTests();
    display.reset();
}
