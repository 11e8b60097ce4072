/*
 * Gives render tests a fresh engine whose draws are recorded in memory. A test calls frame() to
 * advance the world and then reads the records through null().
 */
#pragma once

#include <memory>

#include <gtest/gtest.h>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/graphics.hpp"
#include "engine/render/null_renderer.hpp"
#include "engine/render/render_settings.hpp"
#include "engine/render/render_system.hpp"

// A clean world drawn by the null backend at 800 x 480, with a camera at the origin looking
// along +z.
class RenderFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // Runs first, so the world of an earlier test is gone before the new backend goes in.
        engine::Engine::resetForTests();
        engine::Graphics::install(std::make_unique<engine::NullRenderer>(800, 480));
        engine::RenderSettings::reset();
        engine::RenderSystem::install();
        cameraObject = engine::GameObject::create("Main Camera");
        cameraObject->setTag("MainCamera");
        camera = cameraObject->addComponent<engine::Camera>();
    }
    void TearDown() override {
        // The world goes while the renderer is still installed; the renderer itself goes last.
        engine::Engine::resetForTests();
        engine::RenderSystem::uninstall();
        engine::Graphics::install(nullptr);
    }
    void frame(float dt = 1.0f / 30.0f) { engine::Engine::runFrame(dt); }
    // Valid between SetUp() and TearDown(), while the null renderer is installed.
    engine::NullRenderer& null() { return *engine::Graphics::nullRenderer(); }

    // Borrowed from the world, and stale once a test destroys the camera object.
    engine::GameObject* cameraObject = nullptr;
    engine::Camera* camera = nullptr;
};
