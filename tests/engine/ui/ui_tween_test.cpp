/*
 * Plays tweens declared in a JSON layout and checks the control properties they drive. A test
 * shows the layout, binds tweens and controls by name, calls play, steps the UI driver by whole
 * frames and reads the property back from the control, not from the tween. Expected values are
 * elapsed frames over duration, so the frame counts hold only for a step of 1/30 s. The easing
 * test at the end needs no layout and calls the function directly.
 */
#include "engine/ui/atlas_sprite.hpp"
#include "engine/ui/scroll_panel.hpp"
#include "tests/engine/ui/ui_fixture.hpp"

using engine::Tween;
using engine::TweenFloat;

namespace {

// Three of these tweens write the fill amount of Bar, so a test plays one of them at a time.
// mapScroll has no end points here; its test sets them in code before playing.
const char* kTweens = R"({
  "controls": [
    {"kind": "atlasSprite", "name": "Bar", "size": [100, 10], "fillAmount": 0},
    {"kind": "scrollPanel", "name": "Map", "size": [400, 300]},
    {"kind": "panel", "name": "Toast", "position": [0, -50], "size": [300, 50]}],
  "tweens": [
    {"name": "barScaled", "kind": "float", "target": "Bar", "property": "fillAmount", "from": 0, "to": 1, "duration": 1},
    {"name": "barUnscaled", "kind": "float", "target": "Bar", "property": "fillAmount", "from": 0, "to": 1,
     "duration": 1, "time": "unscaled"},
    {"name": "mapScroll", "kind": "vec2", "target": "Map", "property": "scrollPosition", "duration": 0.5},
    {"name": "toastFly", "kind": "vec3", "target": "Toast", "property": "position", "from": [0, -50, 0],
     "to": [0, 10, 0], "duration": 0.3, "groups": ["intro"]},
    {"name": "toastFade", "kind": "color", "target": "Toast", "property": "color", "from": [1, 1, 1, 0],
     "to": [1, 1, 1, 1], "duration": 0.3, "groups": ["intro"]},
    {"name": "pulse", "kind": "float", "target": "Bar", "property": "fillAmount", "from": 0, "to": 1,
     "duration": 1, "loop": "pingPong"}]
})";

void frames(int n) {
    for (int i = 0; i < n; ++i) engine::UiDriver::frame(); // 1/30 s each
}

} // namespace

TEST_F(UiTest, TweensAdvanceInTheTimeTheyAskFor) {
    show(kTweens);
    auto& bar = layout().bind<engine::AtlasSprite>("Bar");
    for (const char* name : {"barScaled", "barUnscaled"}) {
        auto& tween = layout().bindTween<TweenFloat>(name);
        engine::Time::setTimeScale(0.0f); // paused, as on the pause and result screens
        tween.play();
        frames(15);
        // Read from the tween itself, so the same expectations serve both passes of the loop.
        const bool unscaled = tween.timeMode() == engine::TweenTime::Unscaled;
        EXPECT_NEAR(bar.fillAmount(), unscaled ? 0.5f : 0.0f, 1e-4f) << name;
        engine::Time::setTimeScale(1.0f);
        // The first 15 frames gave the unscaled tween 0.5 s and the scaled one nothing. These 15
        // bring them to 1.0 s and 0.5 s.
        frames(15);
        EXPECT_NEAR(bar.fillAmount(), unscaled ? 1.0f : 0.5f, 1e-4f) << name;
        // The scaled tween now has 35 frames, about 1.17 s, behind it. Running past its 1 s must
        // leave the value at exactly 1.
        frames(20);
        EXPECT_FLOAT_EQ(bar.fillAmount(), 1.0f) << name;
        EXPECT_FALSE(tween.isPlaying()) << name;
    }
}

TEST_F(UiTest, EndValueSetBeforePlayIsWhereTheTweenEnds) {
    show(kTweens);
    auto& map = layout().bind<engine::ScrollPanel>("Map");
    map.setScrollPosition({120, 40});
    auto& tween = layout().bindTween<engine::TweenVec2>("mapScroll");
    tween.setStartValue(map.scrollPosition());
    tween.setEndValue({600, 0});
    int done = 0;
    tween.completed.connect([&](Tween&) { ++done; });
    tween.play();
    EXPECT_TRUE(tween.isPlaying());
    frames(8); // 0.2667 of 0.5 s
    EXPECT_NEAR(map.scrollPosition().x, 120 + 480 * (8.0f / 15.0f), 0.01f);
    tween.stop();
    const glm::vec2 held = map.scrollPosition();
    frames(5);
    EXPECT_EQ(map.scrollPosition(), held);
    tween.play(); // from the start value again
    // play() applies the start value at once, before a frame has run.
    EXPECT_EQ(map.scrollPosition(), glm::vec2(120, 40));
    // 16 frames are 0.533 s, just past the 0.5 s duration, so the end value is compared exactly.
    frames(16);
    EXPECT_EQ(map.scrollPosition(), glm::vec2(600, 0));
    // The run cut short by stop() must not count as completed.
    EXPECT_EQ(done, 1);
}

TEST_F(UiTest, TweenGroupPlaysItsTweensTogether) {
    show(kTweens);
    auto& intro = layout().bindTweenGroup("intro");
    ASSERT_EQ(intro.tweens().size(), 2u);
    intro.play();
    EXPECT_TRUE(intro.isPlaying());
    // 10 frames are 0.333 s, enough for both members of 0.3 s.
    frames(10);
    EXPECT_FALSE(intro.isPlaying());
    auto& toast = layout().bind<engine::Panel>("Toast");
    EXPECT_EQ(toast.position(), glm::vec2(0, 10));
    EXPECT_EQ(toast.color(), glm::vec4(1));
}

TEST_F(UiTest, PingPongTweenComesBackAndKeepsPlaying) {
    show(kTweens);
    auto& pulse = layout().bindTween<TweenFloat>("pulse");
    auto& bar = layout().bind<engine::AtlasSprite>("Bar");
    pulse.play();
    frames(45); // 1.5 s: on the way back
    EXPECT_NEAR(bar.fillAmount(), 0.5f, 1e-3f);
    // Without the loop, a tween of 1 s would have ended by now.
    EXPECT_TRUE(pulse.isPlaying());
}

TEST(UiEasing, EveryEasingStartsAtZeroAndEndsAtOne) {
    using engine::Easing;
    for (Easing e : {Easing::Linear, Easing::EaseInQuad, Easing::EaseOutQuad, Easing::EaseInOutQuad, Easing::EaseOutBack}) {
        EXPECT_NEAR(engine::applyEasing(e, 0.0f), 0.0f, 1e-6f);
        EXPECT_NEAR(engine::applyEasing(e, 1.0f), 1.0f, 1e-6f);
    }
    // Quadratic ease-in squares its input: 0.5 * 0.5 = 0.25.
    EXPECT_FLOAT_EQ(engine::applyEasing(Easing::EaseInQuad, 0.5f), 0.25f);
}
