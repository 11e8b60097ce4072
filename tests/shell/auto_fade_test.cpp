/*
 * Steps the engine frame by frame to check AutoFade, which darkens the screen, loads a scene at
 * the darkest point and clears again. The tests cover the normal run, requests that arrive during
 * a fade or near the end of the fader's life, and a stopped clock. Results are read from three
 * places: the fade level after each frame, the active scene's name, and the count of scene lines
 * in the log.
 */
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene_manager.hpp"
#include "engine/core/time.hpp"
#include "shell/auto_fade.hpp"

using namespace engine;
using vantorel::AutoFade;

namespace {

class AutoFadeTest : public ::testing::Test {
protected:
    // The scenes have empty builders, since only their names matter here. Loading Start gives
    // every test a known scene to leave.
    void SetUp() override {
        Engine::resetForTests();
        AutoFade::resetForTests();
        for (const char* name : {"Start", "First", "Second"}) SceneManager::registerScene(name, [] {});
        SceneManager::loadSceneNow("Start");
    }
    // The time scale is global and one test sets it to 0; left so, it would freeze later tests.
    void TearDown() override {
        Time::setTimeScale(1.0f);
        Engine::resetForTests();
        AutoFade::resetForTests();
        SceneManager::clearRegistryForTests();
    }
    // Fade levels seen at the end of each frame.
    std::vector<float> run(int frames, float dt = 1.0f / 30.0f) {
        std::vector<float> levels;
        for (int i = 0; i < frames; ++i) {
            Engine::runFrame(dt);
            AutoFade* fader = AutoFade::existingInstance();
            // With no fader alive the entry is -1, which cannot be mistaken for a clear screen at
            // 0.
            levels.push_back(fader ? fader->fadeLevel() : -1.0f);
        }
        return levels;
    }
};

} // namespace

TEST_F(AutoFadeTest, FadesOutLoadsOnceAndFadesIn) {
    LogCapture log;
    AutoFade::LoadLevel("First");
    const std::vector<float> levels = run(8);
    // At a thirtieth of a second per frame each step is a third, so the fade takes 0.1 s each way
    // and peaks in the third frame. The two further frames that run makes carry the clock past the
    // 0.2 s lifetime.
    const float expected[] = {1.0f / 3, 2.0f / 3, 1.0f, 2.0f / 3, 1.0f / 3, 0.0f};
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(levels[static_cast<std::size_t>(i)], expected[i], 1e-4f) << "frame " << i;
    EXPECT_EQ(SceneManager::activeSceneName(), "First");
    EXPECT_EQ(log.count("scene: First"), 1u);
    // Its lifetime over, the fader is gone.
    EXPECT_EQ(AutoFade::existingInstance(), nullptr);
    EXPECT_FLOAT_EQ(AutoFade::destroyAfter, 0.2f);
}

TEST_F(AutoFadeTest, ARequestDuringAFadeIsDropped) {
    LogCapture log;
    EXPECT_TRUE(AutoFade::LoadLevel("First"));
    // Refused although no frame has run yet, so the fade counts as busy from the moment of the
    // request.
    EXPECT_FALSE(AutoFade::LoadLevel("Second"));
    run(2);
    EXPECT_FALSE(AutoFade::LoadLevel("Second"));
    run(10);
    EXPECT_EQ(SceneManager::activeSceneName(), "First");
    // Counts the bare prefix, so a load of either scene would show. Start is not included, as the
    // capture begins after SetUp.
    EXPECT_EQ(log.count("scene: "), 1u);
}

TEST_F(AutoFadeTest, ARequestReusingAnOldFaderIsNotLost) {
    AutoFade::LoadLevel("First");
    // 20 steps of 0.01 s come to 0.2 s, which leaves a fader that is idle but still alive.
    run(20, 0.01f); // the fade ends as the fader's clock reaches its lifetime
    AutoFade* reused = AutoFade::existingInstance();
    ASSERT_NE(reused, nullptr);
    ASSERT_FALSE(reused->m_Fading);
    EXPECT_TRUE(AutoFade::LoadLevel("Second"));
    EXPECT_EQ(AutoFade::existingInstance(), reused);
    // 0.3 s is longer than a full life, so the reused fader must have started its clock again to
    // finish the fade and then go.
    run(30, 0.01f);
    EXPECT_EQ(SceneManager::activeSceneName(), "Second");
    EXPECT_EQ(AutoFade::existingInstance(), nullptr);
}

TEST_F(AutoFadeTest, ARequestInTheFrameTheFaderEndsItselfIsNotLost) {
    AutoFade::LoadLevel("First");
    // A screen's click comes in the GUI pass, after the idle fader queued its own end.
    bool requested = false;
    // Fires once, in the first GUI pass that finds the fader queued for destruction. It holds the
    // local flag by reference, so it must not run after the test body has returned.
    Engine::addHook(FramePhase::Gui, [&] {
        AutoFade* fader = AutoFade::existingInstance();
        if (requested || !fader || !fader->gameObject().destroyQueued()) return;
        requested = true;
        AutoFade::LoadLevel("Second");
    });
    run(30);
    // Without this the test could end without ever having met the moment it is about.
    ASSERT_TRUE(requested);
    EXPECT_EQ(SceneManager::activeSceneName(), "Second");
}

TEST_F(AutoFadeTest, StandsStillAtTimeScaleZero) {
    Time::setTimeScale(0.0f);
    AutoFade::LoadLevel("First");
    const std::vector<float> frozen = run(30);
    // A full second of frames passes, yet the level stays at 0 and the scene is not changed.
    for (float level : frozen) EXPECT_FLOAT_EQ(level, 0.0f);
    EXPECT_EQ(SceneManager::activeSceneName(), "Start");
    // The request is not repeated: the one made while time stood still has to carry on by itself.
    Time::setTimeScale(1.0f);
    run(8);
    EXPECT_EQ(SceneManager::activeSceneName(), "First");
}
