#include <gtest/gtest.h>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "hud/menu_renderer.hpp"
#include "scenes/hud_art.hpp"

using namespace vantorel;

// The screens measure some pictures when they are built; those promise their sizes so that a run
// which never draws draws none of them. Each must come out at the size it promised.
TEST(HudArt, PicturesMeasuredBeforeTheyAreDrawnComeOutAtTheSizeTheyPromised) {
    engine::Engine::resetForTests();
    auto* hud = engine::GameObject::create("Hud")->addComponent<MenuRenderer>();
    HudArt::apply(*hud);
    engine::LogCapture log;
    for (const auto& picture : {hud->minimapBackground, hud->brakeUp, hud->brakeDown, hud->nitroUp, hud->nitroDown, hud->topMenu,
                                hud->nitroBar, hud->flareEffect, hud->brokenGlass, hud->pauseUp, hud->pauseDown}) {
        ASSERT_TRUE(picture);
        SCOPED_TRACE(picture->name());
        const int width = picture->width(), height = picture->height();
        EXPECT_FALSE(picture->drawn());
        EXPECT_EQ(picture->image().width(), width);
        EXPECT_EQ(picture->image().height(), height);
    }
    EXPECT_FALSE(log.contains("promised"));
    engine::Engine::resetForTests();
}
