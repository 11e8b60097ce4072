/*
 * Gives each test a freshly reset engine, GUI and resource store with a null renderer in place of
 * a window. show() parses a layout, puts it on a new game object and builds a driver for it; after
 * that root, driver and layout() all refer to that screen.
 */
#pragma once

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/time.hpp"
#include "engine/gui/gui.hpp"
#include "engine/render/graphics.hpp"
#include "engine/render/null_renderer.hpp"
#include "engine/ui/ui_driver.hpp"
#include "engine/ui/ui_layout.hpp"
#include "engine/ui/ui_resources.hpp"
#include "engine/ui/ui_root.hpp"

// A layout shown by a UiRoot on an 800 x 480 null screen, driven through the GUI passes.
class UiTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::resetForTests();
        engine::Gui::resetForTests();
        engine::Gui::install();
        engine::UiResources::clearForTests();
        engine::Graphics::install(std::make_unique<engine::NullRenderer>(800, 480));
        auto pixel = engine::Texture::create(engine::Image(8, 8, {255, 255, 255, 255}), "white8");
        engine::UiResources::addTexture("white8", pixel);
    }
    void TearDown() override {
        // The driver was built on the UiRoot, so it goes before the engine reset takes the scene
        // away.
        driver.reset();
        engine::Engine::resetForTests();
        engine::Gui::resetForTests();
        engine::UiResources::clearForTests();
        engine::Graphics::install(nullptr);
        engine::Time::setTimeScale(1.0f);
    }

    // Shows the layout of a JSON text; the test fails on any layout error.
    engine::UiLayout& show(const std::string& json) {
        auto parsed = engine::UiLayout::parse(json, "Test");
        // An EXPECT, since a gtest ASSERT cannot be used in a function that returns a value.
        EXPECT_TRUE(parsed->ok()) << parsed->report();
        return show(std::move(parsed));
    }
    engine::UiLayout& show(std::unique_ptr<engine::UiLayout> layout) {
        root = engine::GameObject::create("ui")->addComponent<engine::UiRoot>(std::move(layout));
        driver = std::make_unique<engine::UiDriver>(*root);
        return root->layout();
    }
    // Needs an earlier show(), for root is null until then. Read afresh on each call, so it
    // follows a layout swap.
    engine::UiLayout& layout() { return root->layout(); }
    static engine::NullRenderer& screen() { return *engine::Graphics::nullRenderer(); }

    // Not owned here.
    engine::UiRoot* root = nullptr;
    std::unique_ptr<engine::UiDriver> driver;
};
