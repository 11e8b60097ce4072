/*
 * Checks when scene changes take effect and what survives them. The fixture registers two scenes
 * whose builders each create one distinctly named object, so finding that object tells which scene
 * is loaded. Immediate, deferred and background loads are covered, along with kept objects and the
 * clock that restarts with each level.
 */
#include "core_fixture.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"

using namespace engine;

namespace {

class SceneTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        SceneManager::registerScene("First", [] { GameObject::create("first-object"); });
        SceneManager::registerScene("Second", [] { GameObject::create("second-object"); });
    }
};

// Asks for the load once, then notes which scene is active directly after the request.
class LoadInUpdate : public Component {
public:
    void update() override {
        if (!asked) {
            asked = true;
            SceneManager::loadScene("Second");
            sceneDuringFrame = SceneManager::activeSceneName();
        }
    }
    bool asked = false;
    // Static because the load destroys the component, yet the test reads the value afterwards.
    static inline std::string sceneDuringFrame;
};

} // namespace

TEST_F(SceneTest, LoadIsAppliedAtTheEndOfTheFrameAndLogged) {
    // Capturing starts before the first load, so the count below is two: one line for each scene.
    LogCapture log;
    SceneManager::loadSceneNow("First");
    GameObject* loader = GameObject::create("loader");
    loader->addComponent<LoadInUpdate>();
    Ref<GameObject> ref(loader);
    frames(1);
    EXPECT_EQ(LoadInUpdate::sceneDuringFrame, "First");
    EXPECT_FALSE(ref);
    EXPECT_EQ(SceneManager::activeSceneName(), "Second");
    EXPECT_NE(GameObject::find("second-object"), nullptr);
    EXPECT_EQ(GameObject::find("first-object"), nullptr);
    EXPECT_EQ(log.count("scene: "), 2u);
    EXPECT_TRUE(log.contains("scene: Second"));
}

TEST_F(SceneTest, UnknownSceneIsLoggedAndChangesNothing) {
    SceneManager::loadSceneNow("First");
    LogCapture log;
    EXPECT_FALSE(SceneManager::loadScene("Nowhere"));
    frames(2);
    EXPECT_EQ(SceneManager::activeSceneName(), "First");
    EXPECT_NE(GameObject::find("first-object"), nullptr);
    EXPECT_TRUE(log.contains("unknown scene 'Nowhere'"));
    // An unknown name still yields an operation, already done, so code polling it does not wait
    // forever.
    EXPECT_TRUE(SceneManager::loadSceneAsync("Nowhere")->isDone());
}

TEST_F(SceneTest, KeptObjectsSurviveLoadsAndLevelClockRestarts) {
    SceneManager::loadSceneNow("First");
    GameObject* keeper = GameObject::create("keeper");
    GameObject* child = GameObject::create("keeper-child");
    child->transform().setParent(&keeper->transform());
    GameObject::dontDestroyOnLoad(child); // applies to the root
    // 30 frames make about one second on the level clock, which the load then sets back to zero
    // while the total time runs on.
    frames(30);
    EXPECT_GT(Time::timeSinceLevelLoad(), 0.9f);
    SceneManager::loadScene("Second");
    frames(1);
    EXPECT_NE(GameObject::find("keeper"), nullptr);
    EXPECT_NE(GameObject::find("keeper-child"), nullptr);
    EXPECT_FLOAT_EQ(Time::timeSinceLevelLoad(), 0.0f);
    EXPECT_GT(Time::time(), 0.9f);
}

TEST_F(SceneTest, BackgroundLoadReportsProgressOverFramesAndWaitsForActivation) {
    SceneManager::loadSceneNow("First");
    auto op = SceneManager::loadSceneAsync("Second");
    // Must be cleared before any frame runs, or the load could activate the scene by itself.
    op->allowSceneActivation = false;
    float last = op->progress();
    for (int i = 0; i < 5; ++i) {
        frames(1);
        EXPECT_GE(op->progress(), last);
        last = op->progress();
    }
    // Progress holds at 0.9 while activation is withheld; the rest comes with the switch, one
    // frame after it is allowed.
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(SceneManager::activeSceneName(), "First");
    op->allowSceneActivation = true;
    frames(1);
    EXPECT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(SceneManager::activeSceneName(), "Second");
}
