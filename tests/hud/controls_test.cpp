#include "data/user_profile.hpp"
#include "hud/info_renderer.hpp"
#include "hud/minimap_renderer.hpp"
#include "hud/play_menu_renderer.hpp"
#include "tests/hud/hud_fixture.hpp"
#include "tests/race/car/car_fixture.hpp"

using namespace vantorel;
using engine::GuiDraw;
using engine::Rect;
using State = Game::GAME_STATE;

namespace {

class ControlsTest : public fixtures::HudTest {
protected:
    void useTilt(bool tilt) {
        ProfileManager::init();
        ProfileManager::setttings->ControllerTilt(tilt);
    }
    // The player's car can take nitro.
    void fuel() {
        CarData& car = *player().carData;
        CarDataProbe::canDrive(car) = true;
        car.nitroBar = 50.0f;
    }
    // A finger (id 1) at a HUD point, as the device reports it.
    void fingerDown(glm::vec2 hudPoint, int finger = 1) { keys->touchDown(finger, screenPoint(hudPoint)); }
    void fingerMove(glm::vec2 hudPoint, int finger = 1) { keys->touchMove(finger, screenPoint(hudPoint)); }
    void fingerUp(glm::vec2 hudPoint, int finger = 1) { keys->touchUp(finger, screenPoint(hudPoint)); }
    PlayMenuRenderer& controls() { return *hud->playMenuRenderer; }
};

} // namespace

TEST_F(ControlsTest, TiltZonesBrakeAndFireNitroAndAnEndedTouchReleasesTheBrakeAnywhere) {
    useTilt(true);
    startRaceWithHud();
    fuel();
    fingerDown({100, 400});
    frames(1);
    EXPECT_TRUE(player().isBrakeUsing());
    fingerMove({100, 479}); // the zones reach below the frame's edge
    frames(1);
    EXPECT_TRUE(player().isBrakeUsing());
    // A second finger ends elsewhere: the brake goes, though the first still holds it...
    fingerDown({400, 100}, 2);
    frames(1);
    fingerUp({400, 100}, 2);
    frames(1);
    EXPECT_FALSE(player().isBrakeUsing());
    // ...and that first finger presses it again when it is next read.
    frames(1);
    EXPECT_TRUE(player().isBrakeUsing());
    fingerUp({100, 479});
    frames(1);
    EXPECT_FALSE(player().isBrakeUsing());

    fingerDown({600, 300});
    frames(1);
    EXPECT_TRUE(player().isNitroUsing());
}

TEST_F(ControlsTest, TouchSteeringZonesStopAboveTheBottomRowAndKeepTheSteerOutsideThem) {
    useTilt(false);
    startRaceWithHud();
    fingerDown({100, 200});
    frames(1);
    EXPECT_LT(player().handlingInfo.steer, 0.0f);
    EXPECT_EQ(controls().leftTouchRect, (Rect{50, 150, 100, 100})) << "the marker centred on the finger";
    fingerMove({400, 200}); // out of both zones: the steer is kept
    frames(1);
    EXPECT_LT(player().handlingInfo.steer, 0.0f);
    fingerMove({700, 329.5f});
    frames(1);
    EXPECT_GT(player().handlingInfo.steer, 0.0f);
    fingerMove({700, 330}); // the zones end just above y 330
    frames(1);
    EXPECT_GT(player().handlingInfo.steer, 0.0f);
    EXPECT_EQ(controls().rightTouchRect, (Rect{650, 279.5f, 100, 100}));
    fingerUp({700, 330}); // ending outside a zone does not stop the steer
    frames(1);
    EXPECT_GT(player().handlingInfo.steer, 0.0f);
    fingerDown({100, 200});
    frames(1);
    fingerUp({100, 200});
    frames(1);
    EXPECT_EQ(player().handlingInfo.steer, 0.0f);

    // The bottom pictures brake; a picture never steers.
    fingerDown({130, 400});
    frames(1);
    EXPECT_TRUE(player().isBrakeUsing());
    EXPECT_EQ(player().handlingInfo.steer, 0.0f);
}

TEST_F(ControlsTest, CanceledTouchesAreIgnoredAndNothingIsReadOutsideRunning) {
    useTilt(true);
    startRaceWithHud();
    fingerDown({100, 400});
    frames(1);
    ASSERT_TRUE(player().isBrakeUsing());
    keys->touchCancel(1);
    frames(1);
    EXPECT_TRUE(player().isBrakeUsing()) << "a cancelled touch does not release the brake";

    player().useBrake(false);
    game->pauseGame();
    fingerDown({100, 400}, 3);
    frames(1);
    EXPECT_FALSE(player().isBrakeUsing()) << "not read while paused";
}

TEST_F(ControlsTest, TheLayoutFollowsTheTiltSettingAndTheTouchPairsShowOnlyInTouchMode) {
    useTilt(true);
    startRaceWithHud();
    EXPECT_EQ(controls().brakePosLeft, (Rect{10, 330, 110, 110}));
    EXPECT_EQ(controls().nitroPosLeft, (Rect{650, 330, 110, 110}));
    EXPECT_EQ(controls().pauseButton.bound, (Rect{0, 0, 56, 32})) << "pauseUp wide, pauseDown tall";
    auto draws = drawnFrame();
    EXPECT_EQ(count(draws, "brakeUp"), 1);
    EXPECT_EQ(count(draws, "nitroUp"), 1);

    ProfileManager::setttings->ControllerTilt(false);
    hud->changeControl();
    EXPECT_EQ(controls().brakePosLeft, (Rect{120, 330, 110, 110}));
    EXPECT_EQ(controls().nitroPosLeft, (Rect{0, 330, 110, 110}));
    EXPECT_EQ(controls().brakePosRight, (Rect{540, 330, 110, 110}));
    draws = drawnFrame();
    EXPECT_EQ(count(draws, "brakeUp"), 2);
    EXPECT_EQ(count(draws, "nitroUp"), 2);

    // Auto-steer: no pictures and no reading; the slots and the pause button stay.
    GameData::IsAutoSteer(true);
    GameData::firstPowerUp = std::make_shared<fixtures::TestPowerUp>(BasePowerUp::HANDLING, 1);
    fingerDown({130, 400});
    draws = drawnFrame();
    EXPECT_FALSE(player().isBrakeUsing());
    EXPECT_EQ(count(draws, "brakeUp"), 0);
    EXPECT_EQ(count(draws, "pauseUp"), 1);
    EXPECT_EQ(count(draws, "powerUp6"), 1);
    EXPECT_TRUE(find(draws, "Auto drive"));
}

TEST_F(ControlsTest, ASlotFiresItsPowerUpOnlyInRunningAndTheOthersWaitInGrey) {
    addHudOnTheGrid();
    auto first = std::make_shared<fixtures::TestPowerUp>(BasePowerUp::HANDLING, 2);
    auto second = std::make_shared<fixtures::TestPowerUp>(BasePowerUp::NITRO_TANK, 0);
    GameData::firstPowerUp = first;
    GameData::secondPowerUp = second;

    tap({740, 20});
    frames(1);
    ASSERT_EQ(Game::gameState, State::START);
    EXPECT_EQ(first->uses, 0) << "a click outside RUNNING does nothing";
    frames(93);
    ASSERT_EQ(Game::gameState, State::RUNNING);

    tap({740, 20});
    frames(1);
    EXPECT_EQ(first->uses, 1);
    EXPECT_EQ(hud->infoRenderer->powerUpNotice, "        Using hanlding rank 3");
    EXPECT_TRUE(find(drawnFrame(), "        Using hanlding rank 3"));

    // One at a time: the running one shrinks with its time left, the other is grey and deaf.
    first->percent = 0.5f;
    tap({740, 80});
    const auto draws = drawnFrame();
    EXPECT_EQ(second->uses, 0);
    const GuiDraw* running = find(draws, "powerUp7");
    const GuiDraw* waiting = find(draws, "powerUp20");
    ASSERT_TRUE(running && waiting);
    EXPECT_EQ(running->clip, (Rect{730, 10, 100, 25}));
    EXPECT_EQ(running->color, glm::vec4(1.0f));
    EXPECT_EQ(waiting->color, (glm::vec4{0.2f, 0.2f, 0.2f, 1.0f}));

    first->powerState = BasePowerUp::DISABLE; // spent: its slot is empty
    EXPECT_FALSE(find(drawnFrame(), "powerUp7"));
}

TEST_F(ControlsTest, AFiredItemLeavesTheKeptRecordOnDiskAtOnce) {
    addHudOnTheGrid();
    ProfileManager::init();
    GameData::firstPowerUp = std::make_shared<fixtures::TestPowerUp>(BasePowerUp::HANDLING, 2);
    GameData::secondPowerUp = std::make_shared<fixtures::TestPowerUp>(BasePowerUp::NITRO_TANK, 0);
    ProfileManager::userProfile->saveEquippedPowerUps();
    store.flush();
    frames(94);
    ASSERT_EQ(Game::gameState, State::RUNNING);
    tap({740, 20});
    frames(1);
    // What a kill right now leaves on disk: only the unfired item comes back at the next start.
    EXPECT_EQ(store.flushedString(UserProfile::EQUIPPED_POWER_UP), std::optional<std::string>("[{\"t\":4,\"l\":0}]"));
}

TEST_F(ControlsTest, ABrakeLetGoDuringThePauseIsReleasedOnResume) {
    useTilt(true);
    startRaceWithHud();
    fingerDown({100, 400});
    frames(1);
    ASSERT_TRUE(player().isBrakeUsing());
    game->pauseGame();
    frames(1);
    fingerUp({100, 400}); // ended while paused: never read
    frames(2);
    game->resumeGame(); // the back key's way back
    frames(2);
    EXPECT_FALSE(player().isBrakeUsing());
}

TEST_F(ControlsTest, APauseClickPendingWhenTheBackKeyPausedIsDroppedOnResume) {
    startRaceWithHud();
    tap({20, 10}); // the pause button...
    frames(1);
    game->pauseGame(); // ...and the back key before its wait is over
    frames(10);
    game->resumeGame();
    frames(10);
    EXPECT_EQ(Game::gameState, State::RUNNING) << "the old click must not pause again";

    tap({20, 10});
    frames(10);
    EXPECT_EQ(Game::gameState, State::PAUSE);
}

TEST_F(ControlsTest, TheMinimapPutsThePlayersPointOnItsMarkerAndSkipsInactiveOpponents) {
    map->worldEnd = point("WorldEnd", {200, 0, 200}, {0, 0, 1});
    startRaceWithHud();
    place(0, {50, 1, 50});
    place(1, {60, 1, 50});  // 5 map pixels to the right of the player
    place(2, {150, 1, 150}); // far away: outside the window
    car(3)->setActive(false);
    const auto draws = drawnFrame();
    const GuiDraw* map = find(draws, "miniMap");
    ASSERT_TRUE(map);
    // The player's map point (25, 75) of the 100 x 100 picture falls on (81, 111).
    EXPECT_FLOAT_EQ(map->rect.x + 25.0f, 81.0f);
    EXPECT_FLOAT_EQ(map->rect.y + 75.0f, 111.0f);
    EXPECT_EQ(map->clip, (Rect{30, 50, 90, 110}));
    std::vector<Rect> opponents;
    for (const auto& d : draws)
        if (d.texture == "enemyIndicator") opponents.push_back(d.rect);
    ASSERT_EQ(opponents.size(), 3u) << "cars 1, 4 and 5; the far one is clipped, the inactive one skipped";
    EXPECT_EQ(opponents[0], (Rect{82, 107, 8, 8}));
    const GuiDraw* marker = find(draws, "playerIndicator");
    ASSERT_TRUE(marker);
    EXPECT_FALSE(marker->hasClip);
    EXPECT_EQ(marker->rect, (Rect{75, 105, 12, 12}));
}

TEST_F(ControlsTest, TheMinimapOnlyFetchesThePlayerOnItsFirstPass) {
    map->worldEnd = point("WorldEnd", {200, 0, 200}, {0, 0, 1});
    addHud();
    engine::Gui::setRecording(true);
    frames(1);
    EXPECT_FALSE(find(engine::Gui::recordedDraws(), "minimapBackground"));
    frames(1);
    EXPECT_TRUE(find(engine::Gui::recordedDraws(), "minimapBackground"));
}
