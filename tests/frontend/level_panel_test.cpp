/*
 * Plays the main menu's level chooser as a user would, pressing its buttons through the driver and
 * comparing labels and pictures with the panel's own state. A test usually fills the profile with
 * stars and a selected level first and then opens the menu, because the opening level comes from
 * that profile. Results are read from the panel, from the profile and store behind it, and from
 * the GameData and MenuStatics statics the chooser writes. Levels and their records count from 0,
 * while the season number and the printed level name count from 1.
 */
#include "frontend/level_panel.hpp"

#include <gtest/gtest.h>

#include "engine/ui/button.hpp"
#include "engine/ui/scroll_panel.hpp"
#include "shell/auto_fade.hpp"
#include "tests/frontend/menu_fixture.hpp"

namespace vantorel {
namespace {

using menutest::MenuTest;

class LevelPanelTest : public MenuTest {
protected:
    // The main menu of a registered player, its chooser restored.
    LevelPanel& chooser() {
        profile().PlayerName("Ace");
        // Without the name flag the menu opens on its registration dialog and keeps the career
        // panel hidden, so this must be set before open().
        profile().IsHasName(true);
        open("MainMenu");
        frames(4);
        return *engine::GameObject::findObjectOfType<LevelPanel>();
    }
    // Gives the first count levels the same number of stars. The total decides which seasons open:
    // 10 levels at 3 stars make the 30 that season 2 asks for, 10 at 2 stars fall short.
    void winLevels(int count, int stars = 1) {
        for (int level = 0; level < count; ++level) profile().mapProfile[static_cast<std::size_t>(level)].MainMission(stars);
    }
    // The colour laid over the play button is the visible sign of a lock: fully transparent when
    // the level can be played, black at half opacity when it cannot.
    glm::vec4 playShade() {
        return engine::GameObject::findObjectOfType<engine::UiRoot>()->layout().bind<engine::Button>("playButton").backgroundColor();
    }
};

TEST_F(LevelPanelTest, ANewProfileOpensOnTheFirstLevelReadyToPlay) {
    LevelPanel& panel = chooser();
    EXPECT_EQ(panel.shownLevel(), 0);
    EXPECT_EQ(panel.shownSeason(), 1);
    EXPECT_TRUE(panel.canPlay());
    EXPECT_EQ(driver->text("levelName"), "1");
    EXPECT_EQ(driver->text("mapName"), "USA");
    EXPECT_EQ(driver->text("levelModeLabel"), "CLASSIC");
    EXPECT_EQ(driver->text("raceInfo"), "1 lap(s)");
    EXPECT_EQ(driver->text("unlockText"), "");
    EXPECT_EQ(driver->text("mapSprite"), "menu_map_preview_7");
    EXPECT_EQ(driver->text("weatherSprite"), "menu_weather_sunny");
    EXPECT_TRUE(driver->visible("seasonImage_0"));
    EXPECT_FALSE(driver->visible("seasonImage_1"));
    EXPECT_EQ(playShade(), glm::vec4(1, 1, 1, 0));
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(driver->visible("star_" + std::to_string(i))) << i;
    EXPECT_FALSE(driver->text("mission_1").empty());
    // The map glides to its place over several frames, so its position is read after it has had
    // time to settle.
    frames(30);
    EXPECT_EQ(engine::GameObject::findObjectOfType<engine::UiRoot>()->layout().bind<engine::ScrollPanel>("worldMap").scrollPosition(),
              glm::vec2(0, 0));
}

// Level 9 is playable here because levels 0 to 8 are won; a level opens through the win before it.
// Stepping on from 9, the last of season 1, returns to 0 instead of entering season 2.
TEST_F(LevelPanelTest, LevelsWrapInsideTheSeasonAndLockedOnesSayWhy) {
    winLevels(9);
    profile().SelectedLevel(9);
    LevelPanel& panel = chooser();
    EXPECT_EQ(panel.shownLevel(), 9);
    EXPECT_EQ(driver->text("raceInfo"), "50 sec"); // a time trial shows its first-place limit
    ASSERT_TRUE(driver->press("nextLevel"));
    EXPECT_EQ(panel.shownLevel(), 0);
    ASSERT_TRUE(driver->press("prevLevel"));
    EXPECT_EQ(panel.shownLevel(), 9);

    // The record changes while the menu is open, and the lock is still noticed, because it is
    // judged again when a level is shown.
    profile().mapProfile[4].MainMission(0); // level 5 locks
    // Four steps back from 9 pass 8, 7 and 6 and stop at the locked 5. Level 6 was the last
    // playable one shown, which is why the profile remembers 6 below.
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(driver->press("prevLevel"));
    EXPECT_EQ(panel.shownLevel(), 5);
    EXPECT_FALSE(panel.canPlay());
    EXPECT_EQ(driver->text("unlockText"), "Finish  previous  level  to  unlock");
    EXPECT_EQ(playShade(), glm::vec4(0, 0, 0, 0.5f));
    EXPECT_EQ(GameData::level, 5) << "a locked level still writes its settings";
    EXPECT_EQ(GameData::selectedMode, GameData::TIME_TRIAL);
    EXPECT_EQ(profile().SelectedLevel(), 6) << "only a playable level is remembered";

    engine::LogCapture log;
    ASSERT_TRUE(driver->press("playButton"));
    frames(kFadeFrames);
    EXPECT_EQ(scene(), "MainMenu") << "a locked level cannot be started";
}

// Season 1 steps back to season 8 and season 8 steps on to season 1. The locked season 8 can be
// looked at, but the visit must not disturb where season 1 reopens.
TEST_F(LevelPanelTest, SeasonsWrapAndReopenOnTheirLastChosenLevel) {
    LevelPanel& panel = chooser();
    ASSERT_TRUE(driver->press("prevSeasonButton"));
    EXPECT_EQ(panel.shownSeason(), 8);
    EXPECT_EQ(panel.shownLevel(), 106);
    EXPECT_EQ(driver->text("unlockText"), "500  stars  to  unlock");
    EXPECT_TRUE(driver->visible("seasonImage_7"));
    EXPECT_FALSE(driver->visible("seasonImage_0"));
    ASSERT_TRUE(driver->press("nextSeasonButton"));
    EXPECT_EQ(panel.shownSeason(), 1);
    EXPECT_EQ(panel.shownLevel(), 0);

    // A level chosen in an unlocked season is where that season reopens.
    winLevels(10, 3); // 30 stars: season 2 opens
    // Two steps from level 0 reach level 2, stored under lastSelected_0; the key counts seasons
    // from 0. Entering season 2 then stores its level 10 under lastSelected_1, so each season
    // keeps its own place.
    ASSERT_TRUE(driver->press("nextLevel"));
    ASSERT_TRUE(driver->press("nextLevel"));
    ASSERT_TRUE(driver->press("nextSeasonButton"));
    EXPECT_EQ(panel.shownLevel(), 10);
    EXPECT_TRUE(panel.canPlay());
    ASSERT_TRUE(driver->press("prevSeasonButton"));
    EXPECT_EQ(panel.shownLevel(), 2);
    EXPECT_EQ(store.getString("lastSelected_0"), "2");
    EXPECT_EQ(store.getString("lastSelected_1"), "10");
}

// Winning level 9 satisfies the previous-level rule for level 10, so the star total alone holds
// season 2 shut: 20 stars against 30.
TEST_F(LevelPanelTest, ASeasonShortOfStarsStaysLockedHoweverItIsReached) {
    winLevels(10, 2); // 20 stars, every level of season 1 won
    profile().SelectedLevel(9);
    LevelPanel& panel = chooser();
    ASSERT_TRUE(driver->press("nextSeasonButton"));
    EXPECT_EQ(panel.shownLevel(), 10);
    EXPECT_FALSE(panel.canPlay());
    EXPECT_EQ(driver->text("unlockText"), "30  stars  to  unlock");
    // Stepping inside the locked season goes from 10 to 16 without finding a playable level, so
    // the remembered level stays at 9.
    for (int i = 0; i < 6; ++i) ASSERT_TRUE(driver->press("nextLevel"));
    EXPECT_EQ(panel.shownLevel(), 16);
    EXPECT_EQ(driver->text("unlockText"), "30  stars  to  unlock");
    EXPECT_EQ(driver->text("raceInfo"), "8 points"); // a check-point level shows its check points
    EXPECT_EQ(driver->text("mapName"), "VIET NAM");
    EXPECT_EQ(driver->text("levelModeLabel"), "CHECK POINT");
    EXPECT_EQ(profile().SelectedLevel(), 9);
}

// Pictures 0 to 2 show the main mission's stars, limited to the range 0 to 3; pictures 3 and 4
// show the first and second bonus missions. A count of -4 therefore lights none of the first three
// but leaves both bonus stars on.
TEST_F(LevelPanelTest, StarsShowTheMainAndBonusMissions) {
    struct Case { int main; bool first, second; std::array<bool, 5> shown; };
    const Case cases[] = {{2, true, false, {true, true, false, true, false}},
                          {3, false, true, {true, true, true, false, true}},
                          {9, false, false, {true, true, true, false, false}}, // a damaged count shows three
                          {-4, true, true, {false, false, false, true, true}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.main);
        auto& record = profile().mapProfile[0];
        record.MainMission(c.main);
        record.FirstMission(c.first);
        record.SecondMission(c.second);
        // The menu is opened again for each case so that the stars are drawn from the record just
        // changed.
        chooser();
        for (int i = 0; i < 5; ++i) EXPECT_EQ(driver->visible("star_" + std::to_string(i)), c.shown[static_cast<std::size_t>(i)]) << i;
    }
}

TEST_F(LevelPanelTest, AStoredLevelOutsideTheCareerFallsBackToTheFirst) {
    profile().SelectedLevel(500);
    EXPECT_EQ(chooser().shownLevel(), 0);
}

TEST_F(LevelPanelTest, PlayFreezesTheChooserAndLeadsThroughLoadToTheGarage) {
    // Set to true beforehand, so that the false below proves that pressing play cleared it.
    MenuStatics::isLoadingShop = true;
    LevelPanel& panel = chooser();
    ASSERT_TRUE(driver->press("playButton"));
    EXPECT_FALSE(MenuStatics::isLoadingShop) << "a race entry is not a browse";
    // Calls the panel directly instead of pressing the button, so the freeze has to hold in the
    // panel itself.
    panel.next();
    EXPECT_EQ(panel.shownLevel(), 0) << "frozen once play was pressed";
    // Two fades are needed, one into Load and one from there into the garage.
    frames(2 * kFadeFrames);
    EXPECT_EQ(scene(), "CarShop");
}

// A play dropped by a running fade must not freeze the chooser for the rest of the visit.
TEST_F(LevelPanelTest, APlayDroppedByARunningFadeLeavesTheChooserFree) {
    winLevels(3);
    LevelPanel& panel = chooser();
    MenuStatics::isLoadingShop = true;
    // This fade is already running when play() asks for its own, so the second request is refused
    // and play() must leave both the flag and the chooser as they were.
    AutoFade::LoadLevel("QuickRace");
    panel.play();
    EXPECT_TRUE(MenuStatics::isLoadingShop) << "the dropped race entry changed nothing";
    panel.next();
    EXPECT_EQ(panel.shownLevel(), 1);
}

// The last row uses a map number with no region; it gets zero positions instead of failing.
TEST_F(LevelPanelTest, PinAndScrollPositionsByMap) {
    struct Case { int map; glm::vec3 pin; glm::vec2 scroll; };
    const Case cases[] = {{GameData::EGYPT, {675, -136, 0}, {517, 75}}, {GameData::INDIA, {932, -209, 0}, {733, 141}},
                          {GameData::BRAZIL, {270, -361, 0}, {60, 286}}, {GameData::CHINA, {1049, -88, 0}, {800, 0}},
                          {GameData::VIET_NAM, {1070, -190, 0}, {800, 107}}, {GameData::PHILIPPINES, {1150, -216, 0}, {800, 100}},
                          {GameData::THAILAND, {1055, -214, 0}, {800, 109}}, {GameData::USA, {40, -74, 0}, {0, 0}},
                          {42, {0, 0, 0}, {0, 0}}};
    for (const Case& c : cases) {
        EXPECT_EQ(LevelPanel::getLocationPosition(c.map), c.pin) << c.map;
        EXPECT_EQ(LevelPanel::getScrollPosition(c.map), c.scroll) << c.map;
    }
    // The map glides to the shown level's region.
    winLevels(10, 3);
    profile().SelectedLevel(10); // INDIA
    chooser();
    frames(30);
    auto& layout = engine::GameObject::findObjectOfType<engine::UiRoot>()->layout();
    EXPECT_EQ(layout.bind<engine::ScrollPanel>("worldMap").scrollPosition(), glm::vec2(733, 141));
    // The pin's y runs downwards as a negative number, while the layout's is positive, and the
    // panel is shifted by 20 and 48. The pin (932, -209) therefore puts it at (912, 161).
    EXPECT_EQ(layout.find("levelPanel")->position(), glm::vec2(932 - 20, 209 - 48));
}

} // namespace
} // namespace vantorel
