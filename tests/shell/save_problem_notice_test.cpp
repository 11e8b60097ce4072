/*
 * Lets a store's flush fail and looks for the notice in the text drawn by the null renderer. The
 * notice appears after the first failure, leaves after its display time and stays away for the
 * rest of the run.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.hpp"
#include "engine/prefs/memory_preference_store.hpp"
#include "engine/render/graphics.hpp"
#include "engine/render/null_renderer.hpp"
#include "shell/save_problem_notice.hpp"

using namespace engine;

namespace {

class SaveProblemNoticeTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::resetForTests();
        Graphics::install(nullptr);
        Preferences::install(&store);
        vantorel::SaveProblemNotice::install();
    }
    void TearDown() override {
        // The notice is uninstalled while the store is still installed; the store itself dies with
        // the fixture.
        vantorel::SaveProblemNotice::uninstall();
        Preferences::install(nullptr);
        Engine::resetForTests();
    }
    bool noticeDrawn() {
        // A new render frame begins first, so that the search sees what this engine frame drew and
        // not older text.
        Graphics::nullRenderer()->beginFrame();
        Engine::runFrame(1.0f / 30.0f);
        return !Graphics::nullRenderer()->findText("Progress is not being saved").empty();
    }
    void seconds(float s) {
        // The frame count is cut to a whole number: at 30 frames a second, 0.5 s gives 15 frames.
        for (int i = 0; i < static_cast<int>(s * 30.0f); ++i) Engine::runFrame(1.0f / 30.0f);
    }
    MemoryPreferenceStore store;
};

} // namespace

TEST_F(SaveProblemNoticeTest, TellsOnceWhyProgressIsNotSavedAndGoesAway) {
    EXPECT_FALSE(noticeDrawn()) << "nothing to tell";
    store.setFlushFails(true);
    store.setString("money", "5");
    EXPECT_FALSE(store.flush());
    EXPECT_TRUE(noticeDrawn());
    EXPECT_FALSE(Graphics::nullRenderer()->findText("The disk is full").empty());
    seconds(vantorel::SaveProblemNotice::kShownSeconds);
    EXPECT_FALSE(noticeDrawn());
    // Once a run: a later failure does not bring it back.
    store.setFlushFails(false);
    // A successful flush lies between the two failures, so the second one is a new problem and
    // still shows nothing.
    EXPECT_TRUE(store.flush());
    store.setFlushFails(true);
    store.setString("money", "6");
    EXPECT_FALSE(store.flush());
    EXPECT_FALSE(noticeDrawn());
}
