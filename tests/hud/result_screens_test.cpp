/*
 * Checks the two screens shown after a race, the standings and then the statistics, and the ways
 * out of them. won() puts the game into WIN with time stopped, and a test then changes the rank,
 * rows or times directly and looks at the next drawn frame. Hud's IsNextGUI flag chooses between
 * the screens: it is set by the first screen's continue button or directly by a test that wants
 * the second. Labels are found by their exact rectangle, so the expected positions are part of
 * each check.
 */
#include <string>
#include <vector>

#include "engine/core/scene_manager.hpp"
#include "engine/render/font.hpp"
#include "hud/game_over_menu.hpp"
#include "hud/pre_game_over_menu.hpp"
#include "race/car/car_data.hpp"
#include "shell/auto_fade.hpp"
#include "shell/scene_loader.hpp"
#include "tests/hud/hud_fixture.hpp"

using namespace vantorel;
using engine::GuiDraw;
using engine::Rect;
using State = Game::GAME_STATE;

namespace {

// Registers scenes that only log their names, so leaving a result screen can be followed without
// building another scene.
class ResultScreensTest : public fixtures::HudTest {
protected:
    ResultScreensTest() {
        for (const char* name : {"Loading", "MainMenu"})
            engine::SceneManager::registerScene(name, [this, name] { loaded.emplace_back(name); });
        SceneLoader::resetForTests();
        AutoFade::resetForTests();
    }
    // The scene callbacks hold a pointer to this fixture and write to loaded, so they are removed
    // before it goes away.
    ~ResultScreensTest() override {
        engine::Engine::resetForTests();
        engine::SceneManager::clearRegistryForTests();
        SceneLoader::resetForTests();
        AutoFade::resetForTests();
    }

    // The race is over and the first result screen shows (time stands still, as in WIN).
    void won(int rank) {
        startRaceWithHud();
        // The rank is set after the race has started and before the first WIN frame, so that frame
        // already shows it.
        GameData::rank = rank;
        Game::gameState = State::WIN;
        engine::Time::setTimeScale(0.0f);
        frames(1); // shown: its buttons take presses from now on
    }
    // Keeps the draw order, so front() is the first one drawn; the list is empty when the texture
    // was not drawn.
    std::vector<Rect> rectsOf(const std::vector<GuiDraw>& draws, const std::string& texture) {
        std::vector<Rect> out;
        for (const auto& d : draws)
            if (d.texture == texture) out.push_back(d.rect);
        return out;
    }
    // Returns the first label with exactly this rectangle, or null. The pointer leads into draws,
    // so it is valid only until that vector is reassigned or destroyed.
    const GuiDraw* labelAt(const std::vector<GuiDraw>& draws, Rect r) {
        for (const auto& d : draws)
            if (d.kind == GuiDraw::Kind::Label && d.rect == r) return &d;
        return nullptr;
    }

    std::vector<std::string> loaded;
};

} // namespace

TEST_F(ResultScreensTest, StarsAndTheWinOrLosePictureFollowThePlace) {
    const struct {
        int rank, stars;
        const char* picture;
        float width;
    } cases[] = {{1, 3, "winGameImage", 150}, {2, 2, "winGameImage", 150}, {3, 1, "winGameImage", 150},
                 {4, 0, "loseGameImage", 138}, {6, 0, "loseGameImage", 138}};
    won(1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rank);
        // No restart is needed between cases: the screen has to follow the rank as it stands in
        // each frame.
        GameData::rank = c.rank;
        const auto draws = drawnFrame();
        // The first three places earn 4 - rank stars: 3, 2 and 1. Fourth and sixth place earn none
        // and switch to the narrower lose picture.
        EXPECT_EQ(static_cast<int>(rectsOf(draws, "starImage").size()), c.stars);
        const auto pictures = rectsOf(draws, c.picture);
        ASSERT_EQ(pictures.size(), 1u);
        EXPECT_EQ(pictures[0], (Rect{80, 105, c.width, 33}));
    }
}

TEST_F(ResultScreensTest, StandingsListEveryRowWithThePlayerInGreen) {
    won(2);
    // Replaces the race's own list with known rows. The manager keeps ownership, and the reference
    // saves repeating the path.
    auto& rows = game->carManager->orderInfo;
    rows.clear();
    rows.push_back(std::make_unique<OrderInfo>(3, GameData::AUDI_R8, "Rival"));
    rows.push_back(std::make_unique<OrderInfo>(0, GameData::BMW_i8, "Me"));
    rows.push_back(nullptr); // an absent row leaves its line empty
    const auto draws = drawnFrame();
    const GuiDraw* first = labelAt(draws, {330, 195, 250, 50});
    // Rows are 36 units apart: 195, 231, then 267 for the third, which is null and must draw no
    // name.
    const GuiDraw* second = labelAt(draws, {330, 231, 250, 50});
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->text, "Rival");
    EXPECT_EQ(first->color, glm::vec4(1.0f));
    EXPECT_EQ(second->text, "Me");
    EXPECT_EQ(second->color, (glm::vec4{0, 1, 0, 1}));
    // The car's name has its own column at x 550 on the same line; this check guards the
    // dereference below.
    ASSERT_TRUE(labelAt(draws, {550, 231, 400, 50}));
    EXPECT_EQ(labelAt(draws, {550, 231, 400, 50})->text, GameData::getNewCarName(GameData::BMW_i8));
    EXPECT_FALSE(labelAt(draws, {330, 267, 250, 50}));
    EXPECT_TRUE(find(draws, "preGameOverImage"));
}

TEST_F(ResultScreensTest, ATimeTrialShowsTheRaceTimeInThreePartsAndTheWinnerOnlyWhenThereIsOne) {
    GameData::selectedMode = GameData::TIME_TRIAL;
    GameData::durationFirst = 95.0f;
    GameData::durationSecond = 62.5f;
    won(1);
    game->stateTime = 65.4321f;
    // With no rows there is no winner to name; the row added further down brings the line back on
    // the same screen.
    game->carManager->orderInfo.clear();
    auto draws = drawnFrame();
    EXPECT_TRUE(find(draws, "timeTrialFrame"));
    // 65.4321 s is one minute, 5 seconds and 432 thousandths, each drawn as a separate label with
    // leading zeros.
    EXPECT_EQ(labelAt(draws, {535, 340, 250, 100})->text, "01");
    EXPECT_EQ(labelAt(draws, {595, 340, 250, 100})->text, "05");
    EXPECT_EQ(labelAt(draws, {655, 340, 250, 100})->text, "432");
    for (float x : {535.0f, 595.0f}) { // minutes and seconds end before the next part starts
        const GuiDraw* part = labelAt(draws, {x, 340, 250, 100});
        engine::TextSettings settings;
        settings.size = static_cast<float>(part->fontSize);
        settings.style = part->fontStyle;
        // The parts start 60 units apart, at 535, 595 and 655. Keeping 8 units for the separator
        // leaves less than 52 for two digits at the size and style actually drawn.
        EXPECT_LT(engine::Font::measure("00", settings).x, 60.0f - 8.0f) << "room for the separator after x " << x;
    }
    // Whole seconds are written without a decimal part, so 95.0 reads "95" while 62.5 keeps its
    // fraction.
    EXPECT_EQ(labelAt(draws, {200, 275, 250, 100})->text, "95");
    EXPECT_EQ(labelAt(draws, {200, 317, 250, 100})->text, "62.5");
    EXPECT_FALSE(labelAt(draws, {120, 195, 250, 50})) << "no first row: no winner line";
    EXPECT_EQ(rectsOf(draws, "starImage").front(), (Rect{300, 95, 45, 45}));

    game->carManager->orderInfo.push_back(std::make_unique<OrderInfo>(2, GameData::PAGANI_ZONDA, "Fastest"));
    draws = drawnFrame();
    ASSERT_TRUE(labelAt(draws, {120, 195, 250, 50}));
    EXPECT_EQ(labelAt(draws, {120, 195, 250, 50})->text, "1");
    EXPECT_EQ(labelAt(draws, {360, 195, 250, 50})->text, "Fastest");
}

TEST_F(ResultScreensTest, ContinueLeadsToTheStatisticsWhichSlideInWhileTheNumbersRoll) {
    won(1);
    GameData::reward = 1234;
    GameData::score = 56;
    CarData& car = *player().carData;
    car.totalDriftTime = 3.5f;
    car.totalDollarEarned = 40;
    HudControls::press("preGameOverMenu.continueButton");
    frames(10);
    ASSERT_TRUE(hud->IsNextGUI());
    // A reference to the live menu, so its positions and acceleration move on with each drawn
    // frame.
    const GameOverMenu& menu = *hud->gameOverMenu;

    std::vector<GuiDraw> draws;
    int passesToArrive = -1;
    for (int f = 0; f < 100 && passesToArrive < 0; ++f) {
        // Read before drawing, because the pass itself moves the row. The pass that brings it home
        // therefore still counts as sliding, and the final number is expected one pass later.
        const bool stillSliding = menu.nitroUsingInfoPos.x > GameOverMenu::ROW_END_X;
        draws = drawnFrame();
        const GuiDraw* reward = labelAt(draws, menu.rewardInfoPos);
        ASSERT_TRUE(reward);
        if (stillSliding) {
            // Rolling numbers keep the digit count of the real one: 1234 has four digits, so each
            // value shown must be at least 1000.
            EXPECT_EQ(reward->text.size(), 4u) << reward->text;
            EXPECT_GE(std::stoi(reward->text), 1000);
        } else {
            EXPECT_EQ(reward->text, "1234");
            // The acceleration grows by 10 a pass from 10, so 470 means 46 passes; one is taken
            // off for this pass, which found the row already in place. In distance, 44 passes
            // cover 0.2 x 990 = 198 units, short of 200, and 45 cover 0.2 x 1035 = 207.
            passesToArrive = (menu.currentAcceleration - 10) / 10 - 1;
        }
    }
    // 0.02 s x 10, 20, 30, ... per pass: the last row, 200 units out, arrives in its 45th pass.
    EXPECT_EQ(passesToArrive, 45);
    EXPECT_EQ(labelAt(draws, menu.scoreInfoPos)->text, "56");
    frames(2);
    // The last step goes 7 units past the end, so the row has to be held at 600 exactly.
    EXPECT_EQ(menu.nitroUsingInfoPos.x, 600.0f);
    EXPECT_EQ(menu.driftInfoPos.x, 600.0f);
    EXPECT_EQ(menu.firstStarPos.y, 98.0f);
    draws = drawnFrame();
    EXPECT_EQ(labelAt(draws, menu.driftInfoPos)->text, "3.50 seconds");
    EXPECT_EQ(labelAt(draws, menu.dollarInfoPos)->text, "40 coins");
    EXPECT_TRUE(find(draws, "gameOverFrame"));
}

TEST_F(ResultScreensTest, ContinueGoesToTheMainMenuOnceEvenWithRestartPressedToo) {
    won(1);
    // Goes straight to the statistics; the frame after it shows their buttons before they are
    // pressed.
    hud->IsNextGUI(true);
    frames(1);
    const std::string before = SceneLoader::scene;
    HudControls::press("gameOverMenu.continueButton");
    HudControls::press("gameOverMenu.continueButton"); // swallowed while the first waits
    frames(1);
    // Pressed while the first continue is still being carried out. Neither Loading nor a new
    // SceneLoader::scene may result.
    HudControls::press("gameOverMenu.restartButton");
    frames(90);
    EXPECT_EQ(loaded, std::vector<std::string>{"MainMenu"});
    EXPECT_EQ(SceneLoader::scene, before);
}

TEST_F(ResultScreensTest, RestartReloadsTheSameRaceThroughLoading) {
    won(1);
    hud->IsNextGUI(true);
    frames(1);
    const std::string race = engine::SceneManager::activeSceneName();
    HudControls::press("gameOverMenu.restartButton");
    frames(10);
    EXPECT_EQ(loaded, std::vector<std::string>{"Loading"});
    EXPECT_EQ(SceneLoader::scene, race);
    // won() stopped time, so a scale of 1 shows that restarting set it going again.
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(ResultScreensTest, TheTourEndingWhileAResultButtonFadesLeavesTimeRunning) {
    startRaceWithHud();
    // Uses the game's own step instead of won(), so time is still running when the button is
    // pressed.
    game->preGameOver();
    ASSERT_EQ(Game::gameState, State::PRE_GAME_OVER);
    frames(20); // past the blank half second: the first screen shows
    hud->IsNextGUI(true);
    frames(1);
    HudControls::press("gameOverMenu.continueButton");
    frames(6);
    // Makes sure the fade is really in progress, or the next call would test nothing; the instance
    // is checked for null before its flag is read.
    ASSERT_TRUE(AutoFade::existingInstance() && AutoFade::existingInstance()->m_Fading);
    game->winGame(); // the tour ends now
    // won() pairs WIN with a time scale of 0. With a fade under way the scale has to stay at 1,
    // and the frames below check that the main menu is then reached.
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    frames(90);
    EXPECT_EQ(loaded, std::vector<std::string>{"MainMenu"}) << "the fade finished";
}
