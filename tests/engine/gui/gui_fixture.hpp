/*
 * Gives the GUI tests a fresh engine and GUI, a renderer without a real screen, and one component
 * that runs the test's lambda as its GUI pass. A test sets the lambda, queues input and runs a
 * frame.
 */
#pragma once

#include <functional>
#include <memory>
#include <utility>

#include <gtest/gtest.h>

#include "engine/core/component.hpp"
#include "engine/core/engine.hpp"
#include "engine/gui/gui.hpp"
#include "engine/gui/gui_driver.hpp"
#include "engine/render/graphics.hpp"
#include "engine/render/null_renderer.hpp"

// A component whose GUI pass is the test's lambda.
class GuiProbe : public engine::Component {
public:
    std::function<void()> draw;
    void onGUI() override {
        if (draw) draw();
    }
};

// An 800 x 480 null screen (the HUD frame is then the screen) and a fresh GUI.
class GuiTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::resetForTests();
        engine::Gui::resetForTests();
        engine::Gui::install();
        engine::Graphics::install(std::make_unique<engine::NullRenderer>(800, 480));
        // Comes last, since an object made before the resets would not outlast them.
        probe = engine::GameObject::create("hud")->addComponent<GuiProbe>();
    }
    void TearDown() override {
        engine::Engine::resetForTests();
        engine::Gui::resetForTests();
        engine::Graphics::install(nullptr);
    }
    // Replaces the previous lambda. Lambdas that capture test locals by reference must run only
    // within that test's body.
    void onGUI(std::function<void()> f) { probe->draw = std::move(f); }
    static engine::NullRenderer& screen() { return *engine::Graphics::nullRenderer(); }
    static void frame() { engine::GuiDriver::frame(); }

    // Borrowed: the game object made in SetUp holds the component.
    GuiProbe* probe = nullptr;
};
