/*
 * Taps and presses the pause menu's controls and checks what each one changes: the setting, the
 * widget that shows it, the stored text and the scene that gets loaded. A test first calls
 * paused(), which starts a race and shows the menu for one frame, then acts and lets settle() run
 * out the button's wait. Settings reach the store as text, and getString reads that text while
 * flushedString reads what a flush has written out. Scene changes end in callbacks that only note
 * the scene's name, so a test can tell a direct load from one that goes through Loading.
 */
#include <string>
#include <vector>

#include "data/user_profile.hpp"
#include "engine/core/format.hpp"
#include "engine/core/scene_manager.hpp"
#include "hud/pause_menu.hpp"
#include "hud/play_menu_renderer.hpp"
#include "race/power_ups/power_up_factory.hpp"
#include "shell/auto_fade.hpp"
#include "shell/scene_loader.hpp"
#include "tests/hud/hud_fixture.hpp"

using namespace vantorel;
using engine::Rect;
using State = Game::GAME_STATE;

namespace {

// Adds the scene log and the menu shortcuts to the HUD fixture. SceneLoader and AutoFade hold
// static state, so they are reset both before and after each test.
class PauseMenuTest : public fixtures::HudTest {
protected:
    // The callbacks capture this and append to loaded, so they may be registered only for as long
    // as the fixture lives.
    PauseMenuTest() {
        for (const char* name : {"Loading", "MainMenu"})
            engine::SceneManager::registerScene(name, [this, name] { loaded.emplace_back(name); });
        SceneLoader::resetForTests();
        AutoFade::resetForTests();
    }
    // Clears the registry while loaded still exists; a callback left registered would point into a
    // destroyed fixture.
    ~PauseMenuTest() override {
        engine::Engine::resetForTests();
        engine::SceneManager::clearRegistryForTests();
        SceneLoader::resetForTests();
        AutoFade::resetForTests();
    }

    // Must return void because ASSERT_EQ returns from the function it stands in. The single frame
    // lets the menu run once in PAUSE before a test presses its buttons.
    void paused() {
        startRaceWithHud();
        game->pauseGame();
        frames(1);
        ASSERT_EQ(Game::gameState, State::PAUSE);
    }
    Settings& settings() { return *ProfileManager::setttings; }
    PauseMenu& menu() { return *hud->pauseMenu; }
    // Long enough for any button's wait.
    void settle() { frames(10); }

    // Scene names in the order they were loaded; a scene loaded twice is listed twice.
    std::vector<std::string> loaded;
};

} // namespace

TEST_F(PauseMenuTest, EachSpanOfTheBottomRowHasOneTaker) {
    // The arrows are 152 wide and reach over their neighbours; the one drawn first takes a click.
    const struct {
        float x;
        int quality;  // after the tap, from medium
        bool vibrate; // after the tap, from on
        const char* waiting; // the image button holding the click, if any
    } cases[] = {
        {250, 0, true, "pauseMenu.prevQualityButton"}, {330, 2, true, nullptr},
        {400, 2, true, "pauseMenu.nextQualityButton"}, {450, 1, false, "pauseMenu.prevVibrateButton"},
        {520, 1, false, nullptr},                      {650, 1, false, "pauseMenu.nextVibrateButton"},
    };
    paused();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        // The setting and the widget hold their values separately, so both go back to medium and
        // on before each tap. Otherwise a case would start from the result of the one before.
        settings().Quality(1);
        menu().qualityButton.setState(1);
        settings().IsVibrate(true);
        menu().vibrateButton.setChecked(true);
        tap({c.x, 460});
        frames(1);
        const std::pair<const char*, ImageButton*> arrows[] = {
            {"pauseMenu.prevQualityButton", &menu().prevQualityButton},
            {"pauseMenu.nextQualityButton", &menu().nextQualityButton},
            {"pauseMenu.prevVibrateButton", &menu().prevVibrateButton},
            {"pauseMenu.nextVibrateButton", &menu().nextVibrateButton},
        };
        // One frame after the tap an arrow is still waiting, so isClicked tells which one took it.
        // At x 250 that is prevQualityButton alone; at 330 and 520 the middle button took the tap
        // and no arrow may be waiting. The null test comes first because a std::string cannot be
        // built from a null pointer.
        for (const auto& [name, button] : arrows)
            EXPECT_EQ(button->isClicked, c.waiting && std::string(c.waiting) == name) << name;
        settle();
        // Now the wait is over and the arrow has acted: from medium, 1, the left arrow gives 0 and
        // the right one 2.
        EXPECT_EQ(settings().Quality(), c.quality);
        EXPECT_EQ(menu().qualityButton.state, c.quality) << "the button shows the setting";
        EXPECT_EQ(settings().IsVibrate(), c.vibrate);
        EXPECT_EQ(menu().vibrateButton.isOn, c.vibrate);
    }
}

TEST_F(PauseMenuTest, QualityArrowsWrapAndTheButtonCyclesThroughItsStates) {
    paused();
    settings().Quality(0);
    // Calls the arrows' actions directly, without a click or its wait, to check both ends of the
    // range: 0 steps back to 2, and 2 steps on to 0.
    menu().prevQuality();
    EXPECT_EQ(settings().Quality(), 2);
    menu().nextQuality();
    EXPECT_EQ(settings().Quality(), 0);
    // The button cycles from its own state, so it is set to match the setting; three taps then
    // give 1, 2 and 0.
    menu().qualityButton.setState(0);
    std::vector<int> seen;
    for (int i = 0; i < 3; ++i) {
        tap({330, 460});
        frames(1);
        seen.push_back(settings().Quality());
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 0}));
    EXPECT_EQ(store.getString("quality"), "0");
}

TEST_F(PauseMenuTest, TiltAndTouchActAsRadioButtonsAndMoveTheDrivingButtons) {
    paused();
    settings().ControllerTilt(true);
    menu().tiltButton.setChecked(true);
    menu().touchButton.setChecked(false);
    // A plain toggle would switch tilt off here. As a radio button it has to stay on, with touch
    // still off.
    tap({680, 180}); // tilt, already chosen
    frames(1);
    EXPECT_TRUE(settings().ControllerTilt());
    EXPECT_TRUE(menu().tiltButton.isOn);
    EXPECT_FALSE(menu().touchButton.isOn);

    tap({680, 350}); // touch
    frames(1);
    EXPECT_FALSE(settings().ControllerTilt());
    EXPECT_FALSE(menu().tiltButton.isOn);
    EXPECT_TRUE(menu().touchButton.isOn);
    EXPECT_EQ(store.getString("controllerTilt"), "0");
    // Choosing touch also moves the driving buttons in the play menu, seen here by the left brake
    // position.
    EXPECT_EQ(hud->playMenuRenderer->brakePosLeft.x, 120.0f);
}

TEST_F(PauseMenuTest, SlidersWriteTheirSettingsIntoTheStoreEveryPass) {
    paused();
    settings().SoundVolume(40.0f);
    // With the key removed, finding it again after one frame proves that the pass wrote it,
    // although the music volume was never touched.
    store.deleteKey("music");
    frames(1);
    EXPECT_EQ(store.getString("music"), "100") << "written though unchanged";
    EXPECT_EQ(store.getString("sound"), "40");
    // A press on the track's right end: the thumb jumps there, at the top of the range.
    tap({575, 226});
    frames(1);
    EXPECT_EQ(settings().SoundVolume(), 100.0f);
    EXPECT_EQ(store.getString("sound"), "100");
    // The level bars follow the settings.
    EXPECT_EQ(menu().soundPosFrame.width, 340.0f);
    settings().Sensitivity(50.0f);
    frames(1);
    // The bar is proportional to the setting: 100 gives 340 units, so 50 gives 170.
    EXPECT_EQ(menu().sensitivityPosFrame.width, 170.0f);
}

TEST_F(PauseMenuTest, ResumeFlushesRunsAgainAndCentresTheSteer) {
    paused();
    // Any value but zero will do, so that the zero found afterwards must come from resuming.
    player().handlingInfo.steer = 0.7f;
    settings().Sensitivity(20.0f);
    ASSERT_TRUE(HudControls::press("continueButton"));
    settle();
    EXPECT_EQ(Game::gameState, State::RUNNING);
    EXPECT_EQ(player().handlingInfo.steer, 0.0f);
    // Reading the flushed value matters: the sliders put their settings into the store on every
    // pass, so getString alone would not show that resuming flushed.
    EXPECT_EQ(store.flushedString("sensitivity"), std::optional<std::string>("20"));
}

TEST_F(PauseMenuTest, EscapeResumesAndFlushesToo) {
    paused();
    settings().Sensitivity(20.0f);
    releaseKey(engine::KeyCode::Escape);
    // There is no settle() here: unlike a button press, the key must have taken effect by the time
    // releaseKey returns.
    EXPECT_EQ(Game::gameState, State::RUNNING);
    EXPECT_EQ(store.flushedString("sensitivity"), std::optional<std::string>("20"));
}

TEST_F(PauseMenuTest, RetryReloadsTheRaceThroughLoadingAndKeepsTheBoosters) {
    GameData::IsAutoSteer(true);
    paused();
    // Read before the press, while the race is still the active scene.
    const std::string raceScene = engine::SceneManager::activeSceneName();
    HudControls::press("pauseMenu.restartButton");
    settle();
    EXPECT_EQ(loaded, std::vector<std::string>{"Loading"});
    // Loading is the only scene loaded; the race to come back to is handed over in
    // SceneLoader::scene.
    EXPECT_EQ(SceneLoader::scene, raceScene);
    EXPECT_TRUE(GameData::IsAutoSteer());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(PauseMenuTest, QuitEndsTheBoostersBeforeItFlushes) {
    paused();
    // A value other than 0 is flushed first, so the "0" found on disk later can only have been
    // written by quitting.
    ProfileManager::userProfile->BoughtPowerUp(5);
    store.flush();
    GameData::IsAutoSteer(true);
    HudControls::press("pauseMenu.mainMenuButton");
    settle();
    EXPECT_FALSE(GameData::IsAutoSteer());
    // What a crash right after would leave on disk: the boosters are already spent there.
    EXPECT_EQ(store.flushedString(UserProfile::BOUGHT_POWER_UPS), std::optional<std::string>("0"));
    // Quitting goes straight to the main menu: Loading would appear in the list if it were used.
    frames(60);
    EXPECT_EQ(loaded, std::vector<std::string>{"MainMenu"});
}

TEST_F(PauseMenuTest, QuitKeepsOnlyTheUnfiredItemsInTheEquippedRecord) {
    paused();
    GameData::firstPowerUp = PowerUpFactory::build({4, 2});
    GameData::secondPowerUp = PowerUpFactory::build({3, 0});
    // Saves both items, so the record starts with two entries and quitting has to take one out.
    ProfileManager::userProfile->saveEquippedPowerUps();
    store.flush();
    // Marks the first item as fired. The second, built from {3, 0}, remains and is written as t 3
    // and l 0.
    GameData::firstPowerUp->powerState = BasePowerUp::ACTIVATING;
    HudControls::press("pauseMenu.mainMenuButton");
    settle();
    EXPECT_EQ(store.flushedString(UserProfile::EQUIPPED_POWER_UP), std::optional<std::string>("[{\"t\":3,\"l\":0}]"));
}

TEST_F(PauseMenuTest, AfterQuitTheRetryButtonDoesNothing) {
    paused();
    const std::string before = SceneLoader::scene;
    HudControls::press("pauseMenu.mainMenuButton");
    // One frame only, so quitting is still under way when the retry button is pressed.
    frames(1);
    HudControls::press("pauseMenu.restartButton");
    frames(90);
    EXPECT_EQ(loaded, std::vector<std::string>{"MainMenu"});
    // Had retry acted, it would have put the race scene here and Loading in the list.
    EXPECT_EQ(SceneLoader::scene, before);
}

TEST_F(PauseMenuTest, TheHeaderShowsThePlayerTheTrackAndTheMode) {
    GameData::selectedMap = GameData::VIET_NAM;
    GameData::selectedMode = GameData::TIME_TRIAL;
    // A level of -1 means the race is outside the career.
    GameData::level = -1;
    paused();
    GameData::FirstMission = true;
    ProfileManager::userProfile->Money(1234567);
    const auto draws = drawnFrame();
    const auto* map = find(draws, "VIET NAM");
    ASSERT_TRUE(map);
    EXPECT_EQ(map->fontSize, 30);
    EXPECT_EQ(map->color, (glm::vec4{0, 0, 0, 1}));
    EXPECT_TRUE(find(draws, "1,234,567"));
    const auto* mode = find(draws, "TIME TRIAL");
    ASSERT_TRUE(mode);
    EXPECT_EQ(mode->color, (glm::vec4{1.0f, 0.922f, 0.016f, 1.0f}));
    // Outside the career the mission lines are empty, but a mission's mark still shows.
    int marks = 0;
    for (const auto& d : draws)
        if (d.texture == "starImage") {
            ++marks;
            EXPECT_EQ(d.rect, (Rect{456, 48, 23, 23}));
        }
    // One mission is flagged, so one mark is expected; counting in a loop also catches a second
    // one, which find would not show.
    EXPECT_EQ(marks, 1);
}
