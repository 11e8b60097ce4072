/*
 * Checks the sponsor card overlay by running single engine frames and searching the null renderer
 * for the text they drew. The card belongs to the shared desktop advertising services, so a test
 * raises it there, and input reaches the overlay through a scripted source.
 */
#include <memory>

#include <gtest/gtest.h>

#include "engine/core/engine.hpp"
#include "engine/input/input.hpp"
#include "engine/input/scripted_input.hpp"
#include "engine/platform/ad_services.hpp"
#include "engine/render/graphics.hpp"
#include "engine/render/null_renderer.hpp"
#include "shell/sponsor_card_overlay.hpp"

using namespace engine;

namespace {

class SponsorCardOverlayTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::resetForTests();
        Graphics::install(nullptr);
        auto source = std::make_unique<ScriptedInput>();
        // The raw pointer is taken before the move, because Input owns the source afterwards and
        // the local one is left null.
        input = source.get();
        Input::install(std::move(source));
        vantorel::SponsorCardOverlay::install();
    }
    void TearDown() override {
        vantorel::SponsorCardOverlay::uninstall();
        // The card outlives the fixture, so one left up would show in the next test.
        AdServices::desktop().card().withdraw();
        Input::resetForTests();
        Engine::resetForTests();
    }
    ScriptedInput* input = nullptr;
};

} // namespace

TEST_F(SponsorCardOverlayTest, DrawsTheCardWhileItIsUpAndTheBackKeyClosesIt) {
    SponsorCard& card = AdServices::desktop().card();
    int ends = 0;
    bool skipped = false;
    ASSERT_TRUE(card.begin(SponsorCard::State::RewardedVideo, 5.0f, [&](bool s) {
        ++ends;
        skipped = s;
    }));
    Engine::runFrame(1.0f / 30.0f);
    EXPECT_FALSE(Graphics::nullRenderer()->findText("VANTOREL 3D").empty());
    EXPECT_FALSE(Graphics::nullRenderer()->findText("Stay to the end for 500 coins").empty());

    input->keyPress(KeyCode::Escape);
    // The key takes effect when a frame runs. Only about 0.07 of the card's 5 seconds have passed
    // by then, so the end comes from the key and is reported as skipped.
    Engine::runFrame(1.0f / 30.0f);
    EXPECT_FALSE(card.visible());
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(skipped);
}

TEST_F(SponsorCardOverlayTest, DrawsNothingWhileNoCardIsUp) {
    Engine::runFrame(1.0f / 30.0f);
    EXPECT_TRUE(Graphics::nullRenderer()->findText("VANTOREL 3D").empty());
}
