/*
 * Checks the two loading screens: "Loading" describes the coming race and goes on to the scene
 * named in SceneLoader::scene, while "Load" goes to the garage or the main menu. A test sets the
 * static race data first, because the controller picks it up when it starts in the first frame. It
 * then opens the screen, reads labels, colours and visibility through a UiDriver, and runs frames
 * until the next scene is active. The fixture resets the state shared by the whole process before
 * and after each test and registers light scenes under the track names.
 */
#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/game_data.hpp"
#include "data/nation_detection.hpp"
#include "data/profile_manager.hpp"
#include "data/user_profile.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/random.hpp"
#include "engine/core/scene_manager.hpp"
#include "engine/gui/gui.hpp"
#include "engine/prefs/memory_preference_store.hpp"
#include "engine/render/graphics.hpp"
#include "engine/render/null_renderer.hpp"
#include "engine/ui/ui_driver.hpp"
#include "engine/ui/ui_resources.hpp"
#include "engine/ui/ui_root.hpp"
#include "scenes/game_scenes.hpp"
#include "shell/level_loader.hpp"
#include "shell/loading_tips.hpp"
#include "shell/scene_loader.hpp"

using namespace engine;
using vantorel::GameData;
using vantorel::LevelLoader;
using vantorel::SceneLoader;

namespace {

constexpr float kFrame = 1.0f / 30.0f;
// The tint expected on a star not yet won, compared exactly.
const glm::vec4 kGrey{0.3f, 0.3f, 0.3f, 1.0f};

// A race scene stand-in: one object whose presence shows the scene was built.
void buildRace() { GameObject::create("RaceMarker"); }

class LoadingScenesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::resetForTests();
        Gui::resetForTests();
        Gui::install();
        UiResources::clearForTests();
        // Nothing reaches a window. The null renderer records what is drawn, and the first test
        // searches those records.
        Graphics::install(std::make_unique<NullRenderer>(800, 480));
        GameData::resetForTests();
        SceneLoader::resetForTests();
        LevelLoader::resetForTests();
        // The store and the fixed locale are in place before the profile is initialised, so the
        // result does not hang on the machine running the test.
        Preferences::install(&store);
        vantorel::NationDetection::injectSystemLocale(std::string("en_US.UTF-8"));
        vantorel::ProfileManager::resetForTests();
        vantorel::ProfileManager::init();
        vantorel::registerGameScenes();
        // Light stand-ins replace the real tracks.
        for (const char* track : {"Map_1_Egypt", "Map_3_Brazil", "Map_5_HaNoi", "Map_6_Philippines", "Map_8_USA"})
            SceneManager::registerScene(track, buildRace);
    }
    void TearDown() override {
        // The driver is bound to a layout of the current scene, so it goes before the engine reset
        // takes that scene away.
        driver.reset();
        Engine::resetForTests();
        Gui::resetForTests();
        UiResources::clearForTests();
        Graphics::install(nullptr);
        GameData::resetForTests();
        SceneLoader::resetForTests();
        LevelLoader::resetForTests();
        SceneManager::clearRegistryForTests();
        vantorel::ProfileManager::resetForTests();
        vantorel::NationDetection::injectSystemLocale(std::nullopt);
        // The installed store is a member of this fixture and is destroyed with it, so it must not
        // stay installed.
        Preferences::install(nullptr);
    }

    // Builds the scene as a load would and binds a driver to its screen; the controller has
    // not started yet.
    UiLayout& open(const char* scene) {
        // Lets go of the old scene's layout before the load replaces it.
        driver.reset();
        EXPECT_TRUE(SceneManager::loadSceneNow(scene));
        auto* root = GameObject::findObjectOfType<UiRoot>();
        // EXPECT and not ASSERT, because ASSERT macros work only in functions returning void.
        EXPECT_NE(root, nullptr);
        driver = std::make_unique<UiDriver>(root->layout());
        return root->layout();
    }
    // Opens the scene and runs its first frame, in which the controller starts.
    UiLayout& start(const char* scene) {
        UiLayout& layout = open(scene);
        Engine::runFrame(kFrame);
        return layout;
    }
    // Runs a fixed ten frames, a third of a second, and returns whichever scene is active then. It
    // does not wait for a load, so the caller compares the name.
    std::string runUntilLoaded() {
        for (int i = 0; i < 10; ++i) Engine::runFrame(kFrame);
        return SceneManager::activeSceneName();
    }
    bool isTip(const std::string& text) {
        for (const auto& tip : vantorel::LoadingTips::TIPS)
            if (tip == text) return true;
        return false;
    }

    // Starts empty for each test, as GoogleTest builds a new fixture object every time.
    MemoryPreferenceStore store;
    std::unique_ptr<UiDriver> driver;
};

} // namespace

TEST_F(LoadingScenesTest, BothLayoutsLoadWithoutErrorsAndDrawThePictureAndTheTip) {
    // The two layouts name their tip label differently.
    struct Case { const char* scene; const char* tip; };
    for (const Case c : {Case{"Loading", "tip"}, Case{"Load", "tipLabel"}}) {
        SCOPED_TRACE(c.scene);
        UiLayout& layout = start(c.scene);
        EXPECT_TRUE(layout.ok()) << layout.report();
        // Looks among the drawn texts for whatever the label holds, since the choice of tip is not
        // fixed.
        EXPECT_FALSE(Graphics::nullRenderer()->findText(driver->text(c.tip)).empty()) << "tip not drawn";
    }
    start("Loading");
    const auto& pictures = GameObject::findObjectOfType<UiRoot>()->layout().find("loading")->children();
    EXPECT_GE(pictures.size(), 3u);
    std::vector<std::string> shown;
    // A picture's text() is its texture name, which the loop over the draw records relies on.
    for (const auto& picture : pictures)
        if (picture->isVisible()) shown.push_back(picture->text());
    // Of three or more pictures, exactly one may be visible.
    ASSERT_EQ(shown.size(), 1u);
    bool drawn = false;
    for (const DrawRecord& r : Graphics::nullRenderer()->find(DrawRecord::Type::Sprite)) drawn = drawn || r.texture == shown[0];
    EXPECT_TRUE(drawn) << shown[0] << " not drawn";
}

TEST_F(LoadingScenesTest, RaceInformationByModeAndTrack) {
    struct Case {
        const char* scene;
        GameData::GAME_MODE mode;
        GameData::MAP_NAME map;
        const char* panel; // the one mode panel shown, or none
        std::map<std::string, std::string> texts;
    };
    // The main menu row has a mode and a map set like the others, yet its listed texts must be
    // blank and no panel shown, because the destination is not a race. The other rows take one
    // mode each, with numbers that come from the values assigned in the loop. The doubled spaces
    // are part of the expected texts.
    const std::vector<Case> cases = {
        {"MainMenu", GameData::CLASSIC, GameData::EGYPT, nullptr,
         {{"gameModeName", ""}, {"gameModeDesc", ""}, {"mapName", ""}, {"mission_1", ""}, {"mission_2", ""}}},
        {"Map_1_Egypt", GameData::CLASSIC, GameData::EGYPT, "classicPanel",
         {{"gameModeName", "Classic"}, {"gameModeDesc", "Finish  in  3  lead  positions"}, {"mapName", "Egypt"},
          {"classicLaps", "3  laps"}, {"classicOpponents", "5  opponents"}, {"mission_1", ""}, {"mission_2", ""}}},
        {"Map_6_Philippines", GameData::TIME_TRIAL, GameData::PHILIPPINES, "timeTrialPanel",
         {{"gameModeName", "Time  trial"}, {"gameModeDesc", "Finish  in  allowed  time  to  win"}, {"mapName", "Philippines"},
          {"timeTrial_1", "1st:  80  seconds"}, {"timeTrial_2", "2nd:  100  seconds"}, {"timeTrial_3", "3rd:  120  seconds"}}},
        {"Map_5_HaNoi", GameData::CHECK_POINT, GameData::VIET_NAM, "checkPointPanel",
         {{"gameModeName", "Check  point"},
          {"gameModeDesc", "Earn  enough  check  points  and  finish  in  3  lead  positions"}, {"mapName", "Viet  Nam"},
          {"checkPointsOpponents", "5  opponents"}, {"checkPointsLaps", "3  laps"}, {"checkPoints", "4  check  points"}}},
        {"Map_8_USA", GameData::ELIMINATION, GameData::USA, "eliminationPanel",
         {{"gameModeName", "Elimination"}, {"gameModeDesc", "Don't  get  eliminated  and  finish  in  3  lead  positions"},
          {"mapName", "United  States  of  America"}, {"eliminationOpponents", "5  opponents"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        // Clears what the previous row left in the static race data.
        GameData::resetForTests();
        SceneLoader::scene = c.scene;
        GameData::selectedMode = c.mode;
        GameData::selectedMap = c.map;
        // -1 stands for a race outside the career, so both mission labels stay empty.
        GameData::level = -1;
        // Shown as the number of laps, whatever the name suggests.
        GameData::numberRaces = 3;
        // Shown unchanged as the number of opponents: 5 gives "5  opponents".
        GameData::numberPlayers = 5;
        GameData::numberCheckpoints = 4;
        GameData::durationFirst = 80.0f;
        GameData::durationSecond = 100.0f;
        GameData::durationThird = 120.0f;
        start("Loading");
        for (const auto& [label, text] : c.texts) EXPECT_EQ(driver->text(label), text) << label;
        // With no panel expected, the right side is false for every name, so all must be hidden.
        // The null check also has to come first, as a std::string must not be compared with a null
        // pointer.
        for (const char* panel : SceneLoader::MODE_PANEL_NAMES)
            EXPECT_EQ(driver->visible(panel), c.panel && std::string(panel) == c.panel) << panel;
        EXPECT_TRUE(isTip(driver->text("tip"))) << driver->text("tip");
        EXPECT_EQ(runUntilLoaded(), c.scene);
    }
}

TEST_F(LoadingScenesTest, FractionalTimesUseTheShortGeneralForm) {
    SceneLoader::scene = "Map_3_Brazil";
    GameData::selectedMode = GameData::TIME_TRIAL;
    // Expected as 62.5 with no padding zeros, just as 80.0 appears as 80 in the test above.
    GameData::durationFirst = 62.5f;
    GameData::durationSecond = 75.25f;
    start("Loading");
    EXPECT_EQ(driver->text("timeTrial_1"), "1st:  62.5  seconds");
    EXPECT_EQ(driver->text("timeTrial_2"), "2nd:  75.25  seconds");
}

TEST_F(LoadingScenesTest, CareerLevelShowsItsMissionsInCapitals) {
    SceneLoader::scene = "Map_3_Brazil";
    GameData::level = 28; // "reach 280 km/h" and "Drift for 10 seconds"
    start("Loading");
    EXPECT_EQ(driver->text("mission_1"), "REACH 280 KM/H");
    EXPECT_EQ(driver->text("mission_2"), "DRIFT FOR 10 SECONDS");
}

TEST_F(LoadingScenesTest, StarsNotYetWonAreGrey) {
    // Level 7 as an example: two main stars and the second mission are won, so the third main star
    // and the first mission star turn grey.
    struct Case {
        int level, mainStars;
        bool first, second;
        std::vector<std::string> grey;
    };
    const std::vector<Case> cases = {
        {7, 2, false, true, {"starMain_3", "starMission_1"}},
        {8, 0, false, false, {"starMain_1", "starMain_2", "starMain_3", "starMission_1", "starMission_2"}},
        {9, 1, true, false, {"starMain_2", "starMain_3", "starMission_2"}},
        {10, 3, true, true, {}},
    };
    const std::vector<std::string> stars = {"starMain_1", "starMain_2", "starMain_3", "starMission_1", "starMission_2"};
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        // The level is used directly as the index. The reference matters: the setters below have
        // to change the stored profile, which the screen reads.
        auto& record = vantorel::ProfileManager::userProfile->MapProfile()[static_cast<std::size_t>(c.level)];
        record.MainMission(c.mainStars);
        record.FirstMission(c.first);
        record.SecondMission(c.second);
        SceneLoader::scene = "Map_1_Egypt";
        GameData::level = c.level;
        // open() and not start(): the designed colours must be read before the controller's first
        // frame can tint the stars.
        open("Loading");
        std::map<std::string, glm::vec4> designed;
        for (const auto& s : stars) designed[s] = *driver->color(s);
        Engine::runFrame(kFrame);
        for (const auto& s : stars) {
            const bool grey = std::find(c.grey.begin(), c.grey.end(), s) != c.grey.end();
            EXPECT_EQ(*driver->color(s), grey ? kGrey : designed[s]) << s;
            // A star not yet won is tinted, not hidden.
            EXPECT_TRUE(driver->visible(s)) << s;
        }
        // Lets this load finish, so that none is pending when the next level opens its screen.
        runUntilLoaded();
    }
}

TEST_F(LoadingScenesTest, AQuickRaceHidesTheMissionStarsAndKeepsTheMainStarsColours) {
    SceneLoader::scene = "Map_1_Egypt";
    GameData::level = -1;
    open("Loading");
    // Read before the controller starts, as the colour to compare with afterwards.
    const glm::vec4 designed = *driver->color("starMain_1");
    Engine::runFrame(kFrame);
    EXPECT_FALSE(driver->visible("starMission_1"));
    EXPECT_FALSE(driver->visible("starMission_2"));
    for (const char* s : {"starMain_1", "starMain_2", "starMain_3"}) {
        EXPECT_TRUE(driver->visible(s)) << s;
        EXPECT_EQ(*driver->color(s), designed) << s;
    }
    EXPECT_EQ(driver->text("mission_1"), "");
    EXPECT_EQ(driver->text("mission_2"), "");
}

TEST_F(LoadingScenesTest, LoadingReachesTheRaceSceneAndKeepsItsNameForARestart) {
    SceneLoader::scene = "Map_3_Brazil";
    ASSERT_TRUE(SceneManager::loadScene("Loading")); // as the restart buttons do
    // loadScene() only asks for the change; the scene is active after the next frame.
    Engine::runFrame(kFrame);
    ASSERT_EQ(SceneManager::activeSceneName(), "Loading");
    EXPECT_EQ(runUntilLoaded(), "Map_3_Brazil");
    EXPECT_NE(GameObject::find("RaceMarker"), nullptr);
    // The loader object went away with its scene. The name checked next is static and outlives it.
    EXPECT_EQ(GameObject::findObjectOfType<SceneLoader>(), nullptr);
    EXPECT_EQ(SceneLoader::scene, "Map_3_Brazil");

    // The scene name is not set again here. The ten frames cover both changes, into "Loading" and
    // on to the track.
    ASSERT_TRUE(SceneManager::loadScene("Loading"));
    EXPECT_EQ(runUntilLoaded(), "Map_3_Brazil");
}

TEST_F(LoadingScenesTest, LoadGoesToTheGarageOrBackToTheMainMenu) {
    // openedLast only labels the trace. The flag decides: true leads to the garage scene
    // "CarShop", false to the main menu.
    struct Case { const char* openedLast; bool isLoading; const char* next; };
    for (const Case c : {Case{"garage", false, "MainMenu"}, Case{"main menu", true, "CarShop"}}) {
        SCOPED_TRACE(std::string("after the ") + c.openedLast + " opened");
        LevelLoader::isLoading = c.isLoading;
        start("Load");
        EXPECT_TRUE(isTip(driver->text("tipLabel"))) << driver->text("tipLabel");
        EXPECT_EQ(runUntilLoaded(), c.next);
    }
}
