/*
 * Checks what InfoRenderer puts on the HUD by reading the recorded GUI draws instead of pixels.
 * Each test starts the race scene with the HUD, writes car, manager or game values directly, and
 * then draws one frame and looks labels up by rectangle or by text. Drawing through drawnFrame()
 * also advances the race by 1/30 s, so the chosen times leave room for that step. Race mode and
 * lap total are set before the scene starts, while the values under test are written once it
 * stands.
 */
#include <string>

#include "hud/info_renderer.hpp"
#include "race/car/car_data.hpp"
#include "tests/race/car/car_fixture.hpp"
#include "tests/hud/hud_fixture.hpp"

using namespace vantorel;
using engine::GuiDraw;
using engine::Rect;
using State = Game::GAME_STATE;

namespace {

// Compared with the drawn colours by exact equality, so these components must match the renderer's
// to the last bit.
const glm::vec4 kWhite{1, 1, 1, 1}, kGreen{0, 1, 0, 1}, kYellow{1, 0.922f, 0.016f, 1}, kRed{1, 0, 0, 1};

class InfoRendererTest : public fixtures::HudTest {
protected:
    // Hides the base fixture's car(int) inside this class, which is why a test that needs a car's
    // object has to name the base class.
    CarData& car() { return *player().carData; }
    float now() { return Game::sceneTime(); }
    // Returns the first label whose rectangle matches exactly, or null. The pointer leads into the
    // given vector and is valid only as long as that vector lives.
    const GuiDraw* labelAt(const std::vector<GuiDraw>& draws, Rect r) {
        for (const auto& d : draws)
            if (d.kind == GuiDraw::Kind::Label && d.rect == r) return &d;
        return nullptr;
    }
    // A missing label yields a marker text, so a comparison fails with a readable message instead
    // of dereferencing null.
    std::string textAt(const std::vector<GuiDraw>& draws, Rect r) {
        const GuiDraw* d = labelAt(draws, r);
        return d ? d->text : std::string("<none>");
    }
};

} // namespace

TEST_F(InfoRendererTest, TopBarShowsSpeedAndTimeAndTheNitroBarClippedFromTheLeft) {
    startRaceWithHud();
    CarDataProbe::velocityMagnitude(car()) = 27.7f;
    game->stateTime = 65.0f;
    car().nitroBar = 40.0f;
    const auto draws = drawnFrame();
    const GuiDraw* speed = labelAt(draws, {360, 0, 100, 100});
    // The pinned axis label shares the rectangle; the speed is the italic one at size 25.
    for (const auto& d : draws)
        if (d.rect == Rect{360, 0, 100, 100} && d.fontSize == 25) speed = &d;
    EXPECT_EQ(speed->text, "99");
    EXPECT_EQ(speed->color, kYellow);
    EXPECT_EQ(textAt(draws, {375, 45, 100, 100}), "1:5");
    const GuiDraw* bar = find(draws, "nitroBar");
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->clip, (Rect{150, 0, 200, 64})) << "40 of 100 of a 500 wide bar";
}

TEST_F(InfoRendererTest, AFullNitroBarBlinksByTheFrameTime) {
    startRaceWithHud();
    car().nitroBar = 100.0f;
    std::vector<float> alphas;
    // The temporary list of draws lives to the end of the statement, which is long enough to copy
    // the alpha out of it.
    for (int f = 0; f < 4; ++f) alphas.push_back(find(drawnFrame(), "nitroBar")->color.a);
    EXPECT_FLOAT_EQ(alphas[0], 1.0f);
    // The alpha starts at 1 and drops by the frame time, 1/30 per frame, so the fourth frame is at
    // 0.9.
    EXPECT_NEAR(alphas[1], 1.0f - 1.0f / 30.0f, 1e-4f);
    EXPECT_NEAR(alphas[3], 1.0f - 3.0f / 30.0f, 1e-4f);
    car().nitroBar = 99.9f;
    EXPECT_FLOAT_EQ(find(drawnFrame(), "nitroBar")->color.a, 1.0f) << "only a full bar blinks";
}

TEST_F(InfoRendererTest, NoticesShowForTwoSecondsAfterTheirStamp) {
    startRaceWithHud();
    auto& info = *hud->infoRenderer;
    // Nothing has happened yet: stamps of 0 show nothing.
    auto draws = drawnFrame();
    for (Rect r : {info.driftPos, info.flyPos, info.obstaclePos, info.nitroEarnedPos, info.dollarEarnedPos})
        EXPECT_FALSE(labelAt(draws, r));

    car().driftDuration = 1.25f;
    // Stamps the drift with the current time; the notice needs both this stamp and the duration
    // set before it.
    hud->setLastDrift();
    car().flyDuration = 0.5f;
    hud->setLastFly();
    car().totalObstacleCollision = 3;
    car().lastObstacleCollisionTime = now();
    car().lastNitroEarned = 25;
    car().lastNitroEarnedTime = now();
    car().lastDollarEarned = 50;
    car().lastDollarEarnedTime = now();
    draws = drawnFrame();
    EXPECT_EQ(textAt(draws, info.driftPos), "DRIFT: 1.25");
    EXPECT_EQ(textAt(draws, info.flyPos), "AIR: 0.50");
    EXPECT_EQ(textAt(draws, info.obstaclePos), "OBSTACLE x 3");
    EXPECT_EQ(textAt(draws, info.nitroEarnedPos), "Nitro Earned: 25%");
    EXPECT_EQ(textAt(draws, info.dollarEarnedPos), "Coins Earned: 50");
    EXPECT_EQ(labelAt(draws, info.driftPos)->fontStyle, engine::FontStyle::BoldAndItalic);
    EXPECT_EQ(labelAt(draws, info.driftPos)->fontSize, 20);

    // One frame has been drawn since the stamps, 56 follow here and the check draws another: 58 /
    // 30 = 1.93 s, just inside the two seconds.
    frames(56); // 1.93 s after the stamps
    EXPECT_TRUE(labelAt(drawnFrame(), info.driftPos));
    // With the frame drawn next this makes 61 frames, and 61 / 30 = 2.03 s is just past the limit.
    frames(2); // 2.03 s
    draws = drawnFrame();
    EXPECT_FALSE(labelAt(draws, info.driftPos));
    EXPECT_FALSE(labelAt(draws, info.dollarEarnedPos));

    // While the car drifts, the live time shows.
    car().IsDrift(true);
    // Fifteen frames and the drawn one make 16 / 30 = 0.53 s. Only the start of the text is
    // compared, which leaves a frame or so of slack.
    frames(15);
    const std::string live = textAt(drawnFrame(), info.driftPos);
    EXPECT_EQ(live.rfind("DRIFT: 0.5", 0), 0u) << live;
}

TEST_F(InfoRendererTest, CaughtByThePoliceHidesNoticesAndWrongWayAndDarkensAllButMinimapAndControls) {
    startRaceWithHud();
    auto& manager = *game->carManager;
    car().lastDollarEarned = 50;
    car().lastDollarEarnedTime = now();
    manager.isPoliceCaught = true;
    // With the drawn frame added, the car has been caught for about 0.63 s, and the remaining wait
    // rounds to 2.
    manager.policeCaughtTime = now() - 0.6f;
    const auto draws = drawnFrame();
    manager.isPoliceCaught = false;
    EXPECT_EQ(textAt(draws, {50, 200, 800, 100}), "You are caught by police!");
    EXPECT_EQ(labelAt(draws, {50, 200, 800, 100})->fontSize, 40);
    EXPECT_EQ(textAt(draws, {300, 250, 400, 100}), "Respawn in: 2");
    EXPECT_FALSE(labelAt(draws, hud->infoRenderer->dollarEarnedPos));
    EXPECT_FALSE(find(draws, "Wrong Way"));
    // The index in the list is the paint order: what comes before the full-screen box is darkened
    // by it, and what comes after stays bright. A minimap or pause button that was not drawn keeps
    // -1 and fails its check; the message needs the text check above, because -1 would pass as
    // being before the box.
    int box = -1, minimap = -1, pause = -1, message = -1;
    for (int i = 0; i < static_cast<int>(draws.size()); ++i) {
        if (draws[i].kind == GuiDraw::Kind::Box && draws[i].rect == Rect{0, 0, 800, 480}) box = i;
        if (draws[i].texture == "minimapBackground") minimap = i;
        if (draws[i].texture == "pauseUp") pause = i;
        if (draws[i].text == "You are caught by police!") message = i;
    }
    ASSERT_GE(box, 0);
    EXPECT_LT(message, box);
    EXPECT_LT(box, minimap);
    EXPECT_LT(box, pause);
    EXPECT_EQ(draws[box].color.r, 0.0f) << "drawn in black";
}

TEST_F(InfoRendererTest, ModeBlocksByRaceMode) {
    struct Case {
        GameData::GAME_MODE mode;
        float raceTime;
        std::string valueText;
        glm::vec4 valueColour;
    };
    // TIME_TRIAL with limits 80, 100 and 120: the next limit the player can still meet.
    const Case trials[] = {{GameData::TIME_TRIAL, 79, "80", kWhite},
                           {GameData::TIME_TRIAL, 85, "100", kGreen},
                           {GameData::TIME_TRIAL, 110, "120", kYellow},
                           {GameData::TIME_TRIAL, 130, "120", kRed}};
    GameData::selectedMode = GameData::TIME_TRIAL;
    startRaceWithHud();
    GameData::durationFirst = 80;
    GameData::durationSecond = 100;
    GameData::durationThird = 120;
    for (const Case& c : trials) {
        // The four times fall before the first limit, between the limits and past the last one,
        // where the last limit stays on show in red.
        game->stateTime = c.raceTime;
        const auto draws = drawnFrame();
        const GuiDraw* value = labelAt(draws, hud->infoRenderer->timeInfoPos);
        ASSERT_TRUE(value) << c.raceTime;
        EXPECT_EQ(value->text, c.valueText) << c.raceTime;
        EXPECT_EQ(value->color, c.valueColour) << c.raceTime;
        EXPECT_FALSE(find(draws, "Pos")) << "no position block in a time trial";
        const GuiDraw* caption = find(draws, "Time");
        ASSERT_TRUE(caption);
        // In glm's column-first order this element is the sine of the rotation, and sin(-10°) is
        // -0.1736.
        EXPECT_NEAR(caption->matrix[0][1], -0.1736f, 1e-3f) << "turned 10 degrees back";
    }
}

TEST_F(InfoRendererTest, LapsNeverExceedTheLapTotal) {
    GameData::selectedMode = GameData::CLASSIC;
    GameData::numberRaces = 3;
    startRaceWithHud();
    const int id = BaseCarManager::mainPlayerID;
    const struct {
        int left;
        const char* shown;
    } cases[] = {{3, "0/3"}, {2, "1/3"}, {1, "2/3"}};
    // The lap shown is the total minus the races left, so 3 - 2 gives "1/3".
    for (const auto& c : cases) {
        game->carManager->carInfo[id]->numberRaces = c.left;
        EXPECT_EQ(textAt(drawnFrame(), hud->infoRenderer->lapPos), c.shown) << c.left;
    }
    // Past the finish line for the last time (the race has moved on by its next frame step,
    // so the screen is drawn on its own here).
    game->carManager->carInfo[id]->numberRaces = -1;
    // Calls render() from inside a GUI pass without stepping the race, so the value -1 is still
    // there when the label is drawn. Uncapped, 3 - (-1) would read "4/3".
    struct Probe : engine::Component {
        InfoRenderer* info = nullptr;
        void onGUI() override { info->render(); }
    };
    // With the HUD switched off, the recorded lap label can only come from the probe. The HUD
    // object still owns the renderer that the probe points to.
    hud->setEnabled(false);
    engine::GameObject::create("Probe")->addComponent<Probe>()->info = hud->infoRenderer.get();
    engine::Gui::setRecording(true);
    engine::Gui::runPasses();
    EXPECT_EQ(textAt(engine::Gui::recordedDraws(), hud->infoRenderer->lapPos), "3/3");
}

TEST_F(InfoRendererTest, OnTheGridNoLapIsShownEvenWhenTheFrontSlotWasCountedDown) {
    GameData::selectedMode = GameData::CLASSIC;
    GameData::numberRaces = 2;
    addHudOnTheGrid();
    ASSERT_EQ(Game::gameState, Game::GAME_STATE::START);
    // Total minus races left would give 2 - 1 = 1 here, so the expected 0 has to come from the
    // START state.
    game->carManager->carInfo[BaseCarManager::mainPlayerID]->numberRaces = 1; // standing on waypoint 0
    EXPECT_EQ(textAt(drawnFrame(), hud->infoRenderer->lapPos), "0/2");
}

TEST_F(InfoRendererTest, EliminationShowsTheCarsLeftAndWarnsUnderTenSeconds) {
    GameData::selectedMode = GameData::ELIMINATION;
    GameData::numberPlayers = 6;
    startRaceWithHud();
    // Casting to a reference throws if the manager is of another type, which ends the test here.
    auto& manager = dynamic_cast<SinglePlayerCarManger&>(*game->carManager);
    manager.numberEliminate = 2;
    GameData::timeBetweenEliminate = 30.0f;
    manager.lastEliminate = now() - 20.4f; // 9.6 s to go
    const auto draws = drawnFrame();
    const std::string pos = textAt(draws, hud->infoRenderer->orderPos);
    // Six players less two eliminated leaves 4. The part before the slash is the player's place,
    // which this test leaves open.
    EXPECT_EQ(pos.substr(pos.find('/')), "/4");
    const GuiDraw* warning = labelAt(draws, hud->infoRenderer->eliminatePos);
    ASSERT_TRUE(warning);
    EXPECT_EQ(warning->text, "ELIMINATE LAST IN 10");
    EXPECT_EQ(warning->color, kRed);
    EXPECT_EQ(warning->fontSize, 30);

    manager.lastEliminate = now(); // 30 s to go
    EXPECT_FALSE(labelAt(drawnFrame(), hud->infoRenderer->eliminatePos));
}

TEST_F(InfoRendererTest, WrongWayShowsLargeAndRedWhileRunningButNotWhileCaught) {
    startRaceWithHud();
    auto& tracker = *game->carManager->carInfo[BaseCarManager::mainPlayerID];
    // Facing against the path's direction.
    const glm::vec3 along = tracker.direction == glm::vec3(0.0f) ? glm::vec3(0, 0, 1) : tracker.direction;
    // A rotation cannot be built from a zero vector, hence the fallback to +Z above. The car is
    // turned to face exactly against that direction, and the same direction is then stored in the
    // tracker.
    fixtures::RaceTest::car(0)->transform().setRotation(engine::Quat::lookRotation(-along));
    tracker.direction = along;
    ASSERT_TRUE(game->carManager->isWrongWay(BaseCarManager::mainPlayerID));
    auto draws = drawnFrame();
    // Sets the direction again after the drawn frame, so that being caught is what the second half
    // changes, not the heading.
    tracker.direction = along;
    const GuiDraw* warning = find(draws, "Wrong Way");
    ASSERT_TRUE(warning);
    EXPECT_EQ(warning->fontSize, 60);
    EXPECT_EQ(warning->color, kRed);
    EXPECT_EQ(warning->rect, (Rect{160, 200, 500, 200}));

    game->carManager->isPoliceCaught = true;
    game->carManager->policeCaughtTime = now();
    draws = drawnFrame();
    game->carManager->isPoliceCaught = false;
    EXPECT_FALSE(find(draws, "Wrong Way"));
}
