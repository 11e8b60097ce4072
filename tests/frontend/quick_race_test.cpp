/*
 * Drives the quick race screen, whose choice of mode and map lives in the GameData statics rather
 * than in the screen. The tests set those statics, open the screen, press a button and read the
 * statics and the visible images back. Race Now turns the choice into race settings and goes on to
 * the garage, while the back key returns to the main menu. Volumes come from the player's
 * settings.
 */
#include "frontend/quick_race.hpp"

#include <gtest/gtest.h>

#include "engine/audio/audio_source.hpp"
#include "tests/frontend/menu_fixture.hpp"

namespace vantorel {
namespace {

using menutest::MenuTest;

class QuickRaceTest : public MenuTest {};

TEST_F(QuickRaceTest, ArrowsWrapAndShowTheChoice) {
    struct Case { const char* button; int mode, map; int wantMode, wantMap; };
    // Modes wrap between CLASSIC and ELIMINATION, and maps from VIET_NAM back to CHINA. An arrow
    // changes its own value and leaves the other alone.
    const Case cases[] = {{"prevMode", GameData::CLASSIC, GameData::USA, GameData::ELIMINATION, GameData::USA},
                          {"nextMode", GameData::ELIMINATION, GameData::USA, GameData::CLASSIC, GameData::USA},
                          {"nextMode", GameData::TIME_TRIAL, GameData::USA, GameData::CHECK_POINT, GameData::USA},
                          {"nextMap", GameData::CLASSIC, GameData::USA, GameData::CLASSIC, GameData::EGYPT},
                          {"prevMap", GameData::CLASSIC, GameData::EGYPT, GameData::CLASSIC, GameData::USA},
                          {"prevMap", GameData::CLASSIC, GameData::VIET_NAM, GameData::CLASSIC, GameData::CHINA}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " " + std::to_string(c.mode) + " " + std::to_string(c.map));
        GameData::selectedMode = static_cast<GameData::GAME_MODE>(c.mode);
        GameData::selectedMap = static_cast<GameData::MAP_NAME>(c.map);
        // The screen is opened again for each case, after the statics are set, so it starts from
        // that case's choice.
        open("QuickRace");
        EXPECT_TRUE(driver->visible("modeImage_" + std::to_string(c.mode)));
        ASSERT_TRUE(driver->press(c.button));
        EXPECT_EQ(GameData::selectedMode, c.wantMode);
        EXPECT_EQ(GameData::selectedMap, c.wantMap);
        // The image names end in the enum value, so these two loops prove that one of 4 mode
        // images and one of 8 map images is visible and the rest are hidden.
        for (int m = 0; m < 4; ++m) EXPECT_EQ(driver->visible("modeImage_" + std::to_string(m)), m == c.wantMode) << m;
        for (int m = 0; m < 8; ++m) EXPECT_EQ(driver->visible("mapImage_" + std::to_string(m)), m == c.wantMap) << m;
    }
    // No button is pressed here: the screen reads the static while a frame runs and follows a
    // change made elsewhere.
    GameData::selectedMap = GameData::VIET_NAM;
    frames(1);
    EXPECT_EQ(driver->text("mapName"), "VIET NAM");
}

TEST_F(QuickRaceTest, RaceNowWritesTheModesSettingsAndLeadsToTheGarage) {
    // The three durations depend on the map in a time trial: India gets 80, 100 and 120, Egypt 60,
    // 70 and 80. A time trial has one player and one lap; the checkpoint race has 5 players and
    // sets 8 checkpoints.
    struct Case { int mode, map; int laps, players; float first, second, third; int checkpoints; };
    // Untouched settings keep the marker values 11, 22, 33 and 44.
    const Case cases[] = {{GameData::CLASSIC, GameData::USA, 2, 6, 11, 22, 33, 44},
                          {GameData::TIME_TRIAL, GameData::INDIA, 1, 1, 80, 100, 120, 44},
                          {GameData::TIME_TRIAL, GameData::EGYPT, 1, 1, 60, 70, 80, 44},
                          {GameData::CHECK_POINT, GameData::BRAZIL, 2, 5, 11, 22, 33, 8},
                          {GameData::ELIMINATION, GameData::CHINA, 2, 6, 11, 22, 33, 44}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.mode) + " " + std::to_string(c.map));
        GameData::selectedMode = static_cast<GameData::GAME_MODE>(c.mode);
        GameData::selectedMap = static_cast<GameData::MAP_NAME>(c.map);
        // The markers are written again for each case, because a time trial overwrites them.
        // Without this, the checkpoint case would find Egypt's 60, 70 and 80 instead of 11, 22 and
        // 33.
        GameData::durationFirst = 11, GameData::durationSecond = 22, GameData::durationThird = 33;
        GameData::numberCheckpoints = 44;
        // Leftovers of a career race, an event and a shop visit are planted here, to show that
        // Race Now clears them: 7 and 3 both become -1, and the shop flag becomes false.
        GameData::level = 7, GameData::selectedEvent = 3;
        MenuStatics::isLoadingShop = true;
        open("QuickRace");
        ASSERT_TRUE(driver->press("raceNow"));
        // The settings are read before another frame runs, so they must be in place as soon as the
        // press returns and not when the garage loads.
        EXPECT_EQ(GameData::numberRaces, c.laps);
        EXPECT_EQ(GameData::numberPlayers, c.players);
        EXPECT_EQ(GameData::durationFirst, c.first);
        EXPECT_EQ(GameData::durationSecond, c.second);
        EXPECT_EQ(GameData::durationThird, c.third);
        EXPECT_EQ(GameData::numberCheckpoints, c.checkpoints);
        EXPECT_EQ(GameData::level, -1);
        EXPECT_EQ(GameData::selectedEvent, -1);
        EXPECT_TRUE(GameData::isSinglePlayer);
        EXPECT_FALSE(MenuStatics::isLoadingShop);
        frames(2 * kFadeFrames);
        EXPECT_EQ(scene(), "CarShop");
    }
}

TEST_F(QuickRaceTest, RandomPicksAValidModeAndMapAndBackReturns) {
    open("QuickRace");
    // The pick is random, so twenty presses sample the range without proving it. Valid modes are 0
    // to 3 and valid maps 0 to 7, matching the numbered images.
    for (int i = 0; i < 20; ++i) {
        ASSERT_TRUE(driver->press("random"));
        EXPECT_GE(GameData::selectedMode, 0);
        EXPECT_LT(GameData::selectedMode, 4);
        EXPECT_GE(GameData::selectedMap, 0);
        EXPECT_LT(GameData::selectedMap, 8);
        EXPECT_TRUE(driver->visible("mapImage_" + std::to_string(GameData::selectedMap)));
    }
    back();
    frames(kFadeFrames);
    EXPECT_EQ(scene(), "MainMenu");
}

TEST_F(QuickRaceTest, MusicAndClicksPlayAtThePlayersVolumes) {
    // Settings hold percentages and audio sources take 0 to 1, so 50 becomes 0.5 for the music and
    // 20 becomes 0.2 for the click. They are set before the screen opens.
    settings().MusicVolume(50.0f);
    settings().SoundVolume(20.0f);
    open("QuickRace");
    // The scene owns this object, so the pointer is good only while the screen stays open.
    auto* race = engine::GameObject::findObjectOfType<QuickRace>();
    EXPECT_TRUE(race->audioSource->isPlaying());
    EXPECT_FLOAT_EQ(race->audioSource->volume(), 0.5f);
    EXPECT_FLOAT_EQ(race->click->volume(), 0.2f);
    ASSERT_TRUE(driver->press("nextMap"));
    EXPECT_TRUE(race->click->isPlaying());
}

} // namespace
} // namespace vantorel
