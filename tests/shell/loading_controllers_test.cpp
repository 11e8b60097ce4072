/*
 * Runs the loading screen's controller on a small JSON layout and watches which controls it fills
 * or shows and which scene is active some frames later. The choice of scene, level, mode and
 * loader travels through static fields, so a test sets them first, then starts the screen, then
 * lets frames run until the load is through. The same statics outlive a test, which is why the
 * fixture resets them before and after. Random picks are made repeatable by seeding before the
 * screen starts.
 */
#include <algorithm>
#include <set>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "data/game_data.hpp"
#include "data/nation_detection.hpp"
#include "data/profile_manager.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/core/scene_manager.hpp"
#include "engine/prefs/memory_preference_store.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/ui_layout.hpp"
#include "engine/ui/ui_root.hpp"
#include "shell/level_loader.hpp"
#include "shell/loading_tips.hpp"
#include "shell/network_level_loader.hpp"
#include "shell/scene_loader.hpp"

using namespace engine;
using vantorel::GameData;
using vantorel::SceneLoader;

namespace {

// Every control the controller binds, three loading pictures, nothing drawn.
constexpr const char* kLayout = R"({"controls": [
  {"kind": "panel", "name": "loading", "children": [
    {"kind": "panel", "name": "picture_0", "visible": false},
    {"kind": "panel", "name": "picture_1", "visible": false},
    {"kind": "panel", "name": "picture_2", "visible": false}]},
  {"kind": "panel", "name": "classicPanel", "visible": false},
  {"kind": "panel", "name": "eliminationPanel", "visible": false},
  {"kind": "panel", "name": "checkPointPanel", "visible": false},
  {"kind": "panel", "name": "timeTrialPanel", "visible": false},
  {"kind": "label", "name": "gameModeName"}, {"kind": "label", "name": "gameModeDesc"},
  {"kind": "label", "name": "mapName"}, {"kind": "label", "name": "mission_1"}, {"kind": "label", "name": "mission_2"},
  {"kind": "label", "name": "classicLaps"}, {"kind": "label", "name": "classicOpponents"},
  {"kind": "label", "name": "checkPointsOpponents"}, {"kind": "label", "name": "checkPointsLaps"},
  {"kind": "label", "name": "checkPoints"}, {"kind": "label", "name": "eliminationOpponents"},
  {"kind": "label", "name": "timeTrial_1"}, {"kind": "label", "name": "timeTrial_2"}, {"kind": "label", "name": "timeTrial_3"},
  {"kind": "label", "name": "tip"},
  {"kind": "textureSprite", "name": "starMain_1"}, {"kind": "textureSprite", "name": "starMain_2"},
  {"kind": "textureSprite", "name": "starMain_3"}, {"kind": "textureSprite", "name": "starMission_1"},
  {"kind": "textureSprite", "name": "starMission_2"}]})";

// Owns the preference store and puts the engine, the game statics and the scene registry into a
// known state around each test.
class LoadingControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::resetForTests();
        GameData::resetForTests();
        SceneLoader::resetForTests();
        vantorel::NetworkLevelLoader::resetForTests();
        Preferences::install(&store);
        // Store and locale are in place before the profile manager is initialised, so whatever it
        // takes from them comes from the test and not from the machine.
        vantorel::NationDetection::injectSystemLocale(std::string("en_US.UTF-8"));
        vantorel::ProfileManager::resetForTests();
        vantorel::ProfileManager::init();
        // These are the names that can be loaded; their builders create nothing. Any other name
        // takes the fallback to the main menu.
        for (const char* name : {"Loading", "MainMenu", "Map_2_India"}) SceneManager::registerScene(name, [] {});
        SceneManager::loadSceneNow("Loading");
    }
    void TearDown() override {
        Engine::resetForTests();
        GameData::resetForTests();
        SceneLoader::resetForTests();
        vantorel::LevelLoader::resetForTests();
        vantorel::NetworkLevelLoader::resetForTests();
        SceneManager::clearRegistryForTests();
        vantorel::ProfileManager::resetForTests();
        vantorel::NationDetection::injectSystemLocale(std::nullopt);
        // The store is a member of the fixture, so the global pointer to it is cleared before the
        // fixture is destroyed.
        Preferences::install(nullptr);
    }

    // The "Loading" screen with the given layout, its controller started by one frame.
    UiLayout& startScreen(const char* json = kLayout) {
        // The single frame below starts the controller, so statics such as SceneLoader::scene and
        // the random seed must be set before this call; later changes miss the start.
        GameObject* object = GameObject::create("Loading");
        UiLayout& layout = object->addComponent<UiRoot>(UiLayout::parse(json, "Loading"))->layout();
        object->addComponent<SceneLoader>()->bindControls(layout);
        Engine::runFrame(1.0f / 30.0f);
        return layout;
    }

    // Ten frames of 1/30 s, about a third of a second, are enough for the load to finish. The name
    // returned is then the scene that was reached.
    std::string finalScene() {
        for (int i = 0; i < 10; ++i) Engine::runFrame(1.0f / 30.0f);
        return SceneManager::activeSceneName();
    }

    MemoryPreferenceStore store;
};

} // namespace

TEST(LoadingTips, EveryTipCanBeDrawnAndNothingElse) {
    std::set<std::string> seen;
    // The fixed seed makes the 2000 draws the same on each run. The size check excludes tips
    // outside the table, and the loop after it finds a table entry that was never drawn.
    Random::seed(11);
    for (int i = 0; i < 2000; ++i) seen.insert(SceneLoader::getTip());
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(vantorel::LoadingTips::COUNT));
    for (const auto& tip : vantorel::LoadingTips::TIPS) EXPECT_EQ(seen.count(std::string(tip)), 1u) << tip;
    // The indexes -1 and 20 both give the first tip instead of failing.
    EXPECT_EQ(vantorel::LoadingTips::tip(-1), vantorel::LoadingTips::TIPS[0]);
    EXPECT_EQ(vantorel::LoadingTips::tip(20), vantorel::LoadingTips::TIPS[0]);
}

TEST_F(LoadingControllerTest, ShowsExactlyOneLoadingPictureAndEachCanComeUp) {
    std::set<std::string> shown;
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        Random::seed(seed);
        // Each round drops the previous screen and enters "Loading" anew, so the pictures counted
        // belong to this seed's screen alone.
        Engine::resetForTests();
        SceneManager::loadSceneNow("Loading");
        UiLayout& layout = startScreen();
        // The layout hides all three pictures, so a visible one was switched on by the controller.
        // Collecting the names over 40 seeds shows that no picture is left out of the draw.
        int visible = 0;
        for (const auto& picture : layout.find("loading")->children())
            if (picture->visible()) {
                ++visible;
                shown.insert(picture->name());
            }
        EXPECT_EQ(visible, 1) << "seed " << seed;
    }
    EXPECT_EQ(shown.size(), 3u);
}

TEST_F(LoadingControllerTest, ScreensAfterEntropySeedsDrawFromDifferentStreams) {
    // What each screen drew, then the stream's next raw draw: equal for every screen only if
    // they all started from the same seed.
    std::set<std::string> drawn;
    for (int start = 0; start < 2; ++start) {
        Random::seedFromEntropy();
        Engine::resetForTests();
        SceneManager::loadSceneNow("Loading");
        UiLayout& layout = startScreen();
        std::string seen = layout.find("tip")->text();
        for (const auto& picture : layout.find("loading")->children())
            if (picture->visible()) seen += "|" + picture->name();
        // Tip and picture come from small sets and can agree by chance. The raw draw added here
        // keeps two different streams apart even then.
        drawn.insert(seen + "|" + std::to_string(Random::next()));
    }
    EXPECT_EQ(drawn.size(), 2u);
}

TEST_F(LoadingControllerTest, MissingControlsAreLayoutErrorsAndTheLoadGoesOn) {
    LogCapture log;
    SceneLoader::scene = "Map_2_India";
    GameData::level = 3;
    nlohmann::json json = nlohmann::json::parse(kLayout);
    auto& controls = json["controls"];
    // Only top-level names may stand here, since the search looks no deeper and its result is
    // erased unchecked. Cutting "loading" takes the three nested pictures with it, which leads to
    // the "no loading pictures" message below.
    for (const char* cut : {"tip", "starMain_2", "loading"})
        controls.erase(std::find_if(controls.begin(), controls.end(), [&](const auto& c) { return c["name"] == cut; }));
    const std::string withoutSome = json.dump();
    UiLayout& layout = startScreen(withoutSome.c_str());
    EXPECT_FALSE(layout.ok());
    const std::string report = layout.report();
    for (const char* missing : {"\"tip\" is missing", "\"starMain_2\" is missing", "\"loading\" is missing"})
        EXPECT_NE(report.find(missing), std::string::npos) << missing << " not in:\n" << report;
    EXPECT_TRUE(log.contains("no loading pictures"));
    EXPECT_EQ(finalScene(), "Map_2_India");
}

TEST_F(LoadingControllerTest, MultiplayerFlagUsesTheNetworkLoaderOnlyOnWifiAndIsClearedEachStart) {
    struct Case { bool multiplayer; bool wifi; bool networkLoader; };
    // The network loader needs both flags: multiplayer without wifi, and wifi without multiplayer,
    // each use the ordinary path. All three cases still end in the chosen map.
    for (const Case c : {Case{true, true, true}, Case{true, false, false}, Case{false, true, false}}) {
        Engine::resetForTests();
        vantorel::NetworkLevelLoader::resetForTests();
        // Without going back to "Loading", the map reached in the previous round would still be
        // active and the final check could pass with no load at all.
        SceneManager::loadSceneNow("Loading");
        SceneLoader::scene = "Map_2_India";
        SceneLoader::isLoadMultiplayerScene = c.multiplayer;
        GameData::isWifiMode = c.wifi;
        startScreen();
        // The flag is a request for one load. Were it to stay set, the next ordinary load would
        // count as multiplayer too.
        EXPECT_FALSE(SceneLoader::isLoadMultiplayerScene);
        EXPECT_EQ(GameObject::find("_networkLevelLoader") != nullptr, c.networkLoader)
            << "multiplayer " << c.multiplayer << ", wifi " << c.wifi;
        EXPECT_EQ(finalScene(), "Map_2_India");
    }
}

TEST_F(LoadingControllerTest, ALevelWithoutAStoredRecordHidesTheMissionStars) {
    LogCapture log;
    SceneLoader::scene = "Map_2_India";
    // No progress is stored for this level. The mission stars are hidden and the mission text
    // stays empty, while the main star keeps plain white, and the log names the level.
    GameData::level = 124;
    UiLayout& layout = startScreen();
    EXPECT_FALSE(layout.find("starMission_1")->visible());
    EXPECT_FALSE(layout.find("starMission_2")->visible());
    EXPECT_EQ(layout.find("starMain_1")->color(), glm::vec4(1.0f));
    EXPECT_EQ(layout.find("mission_1")->text(), "");
    EXPECT_TRUE(log.contains("no stored progress for level 124"));
}

TEST_F(LoadingControllerTest, AnUnknownModeOrMapShowsNoPanelAndNoName) {
    SceneLoader::scene = "Map_2_India";
    // Both casts give values outside the known modes and maps, one above and one below, so a
    // lookup that used them unchecked would leave its table.
    GameData::selectedMode = static_cast<GameData::GAME_MODE>(7);
    GameData::selectedMap = static_cast<GameData::MAP_NAME>(-1);
    UiLayout& layout = startScreen();
    for (const char* panel : SceneLoader::MODE_PANEL_NAMES) EXPECT_FALSE(layout.find(panel)->visible()) << panel;
    EXPECT_EQ(layout.find("gameModeName")->text(), "");
    EXPECT_EQ(layout.find("mapName")->text(), "");
    // The tip is still filled in, so the unknown values do not cut the rest of the screen's start
    // short.
    EXPECT_FALSE(layout.find("tip")->text().empty());
}

TEST_F(LoadingControllerTest, ASceneNoOneRegisteredFallsBackToTheMainMenu) {
    LogCapture log;
    SceneLoader::scene = "Map_9_Mars";
    UiLayout& layout = startScreen();
    EXPECT_EQ(layout.find("gameModeName")->text(), "");
    EXPECT_EQ(finalScene(), "MainMenu");
    EXPECT_TRUE(log.contains("no scene named 'Map_9_Mars'"));

    vantorel::LevelLoader::levelName = "Garage_2";
    // The first half ended in the main menu. Returning to "Loading" makes the next "MainMenu"
    // result prove a new fallback, this time by LevelLoader, which takes its target from the
    // static levelName.
    SceneManager::loadSceneNow("Loading");
    GameObject::create("Load")->addComponent<vantorel::LevelLoader>();
    EXPECT_EQ(finalScene(), "MainMenu");
    EXPECT_TRUE(log.contains("no scene named 'Garage_2'"));
}
