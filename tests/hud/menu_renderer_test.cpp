/*
 * Runs the HUD frame by frame and checks the recorded GUI draws: which texts and textures appear,
 * in what order, in which rectangle and under which matrix. Most tests build the HUD through the
 * fixture, force Game::gameState to the state they need, then take one pass with drawnFrame() or
 * let time run with frames(). Game::gameState, the debug setting, the GUI skin and the profile
 * settings are static, so a value set by one step is seen by the steps after it. The later tests
 * skip the draws and read the HUD's own fields for icons, broken glass and nitro flares.
 */
#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/platform/device.hpp"
#include "hud/effect_2d_renderer.hpp"
#include "hud/info_renderer.hpp"
#include "tests/hud/hud_fixture.hpp"

using namespace vantorel;
using engine::Gui;
using engine::GuiDraw;
using State = Game::GAME_STATE;

namespace {

// A component drawn after the HUD in the same pass: what GUI state does it start from?
class AfterHud : public engine::Component {
public:
    // Takes its readings in the Repaint pass only, so passes for other events do not overwrite
    // them.
    void onGUI() override {
        if (Gui::currentEvent().type != engine::EventType::Repaint) return;
        matrix = Gui::matrix();
        content = Gui::contentColor();
        labelSize = Gui::skin().label.fontSize;
        labelFont = Gui::skin().label.font;
        labelStyle = Gui::skin().label.fontStyle;
    }
    // A zero matrix and a zero colour differ from the identity and the white that the test
    // expects, so the comparison fails if onGUI never recorded anything.
    glm::mat3 matrix{0.0f};
    glm::vec4 content{0.0f};
    int labelSize = -1;
    std::shared_ptr<const engine::GuiFont> labelFont;
    engine::FontStyle labelStyle = engine::FontStyle::Bold;
};

class MenuRendererTest : public fixtures::HudTest {};

} // namespace

TEST_F(MenuRendererTest, TheTwoDebugReadoutsStartEveryPassInScreenPixelsOnlyWithTheDebugSetting) {
    addHud();
    frames(1);
    for (bool debug : {true, false}) {
        engine::Log::setDebugEnabled(debug);
        for (State s : {State::INIT, State::START, State::RUNNING, State::PAUSE, State::WIN, State::DISCONNECTED}) {
            Game::gameState = s;
            const auto draws = drawnFrame();
            Game::gameState = s; // the race driver may move on; the draws were of state s
            if (!debug) {
                // The speed shares the axis readout's rectangle, in its own size.
                const auto readout = [](const GuiDraw& d) {
                    // A draw at (360,100) counts as a readout whatever its size. One at (360,0)
                    // counts only when its font size is not 25, which lets the speed through.
                    return d.rect == engine::Rect{360, 100, 100, 100} || (d.rect == engine::Rect{360, 0, 100, 100} && d.fontSize != 25);
                };
                EXPECT_TRUE(std::none_of(draws.begin(), draws.end(), readout)) << Game::gameStateName(s);
                continue;
            }
            // Guards the indexing of draws[0] and draws[1] below.
            ASSERT_GE(draws.size(), 2u) << Game::gameStateName(s);
            // The expected text is exactly 30 characters and ends after "size", so the font size
            // that follows is left out of the comparison.
            EXPECT_EQ(Gui::describe(draws[0]).substr(0, 30), "label (360,0,100,100) \"0\" size") << Game::gameStateName(s);
            EXPECT_EQ(draws[1].text, "0") << "no touches";
            EXPECT_EQ(draws[1].rect, (engine::Rect{360, 100, 100, 100}));
            EXPECT_EQ(draws[0].matrix, glm::mat3(1.0f)) << "drawn before the frame scale";
        }
    }
    engine::Log::setDebugEnabled(false);
}

TEST_F(MenuRendererTest, TheHudFrameIsScaledToTheScreen) {
    engine::Graphics::install(std::make_unique<engine::NullRenderer>(1280, 800));
    startRaceWithHud();
    const auto draws = drawnFrame();
    const GuiDraw* top = find(draws, "topMenu");
    ASSERT_TRUE(top);
    // The two axes scale separately: 1280 / 800 = 1.6 across and 800 / 480 = 1.667 down, from a
    // frame of 800 x 480 units.
    EXPECT_FLOAT_EQ(top->matrix[0][0], 1.6f);
    EXPECT_FLOAT_EQ(top->matrix[1][1], 800.0f / 480.0f);
    // The rectangle is in frame units, before the matrix: 150 + 500 / 2 = 400, half of 800.
    EXPECT_EQ(top->rect, (engine::Rect{150, 0, 500, 64})) << "the top bar centred in the frame";
}

TEST_F(MenuRendererTest, TheScreensOfEachStateAreDrawnInTheirOrder) {
    startRaceWithHud();
    hud->effect2DRenderer->activateBrokenGlassEffect();
    auto draws = drawnFrame();
    // Gives the index of the first draw whose text or texture matches, or -1 when there is none.
    // It captures draws by reference, so after the reassignment below it searches the paused
    // frame.
    const auto at = [&](const std::string& what) {
        for (std::size_t i = 0; i < draws.size(); ++i)
            if (draws[i].text == what || draws[i].texture == what) return static_cast<int>(i);
        return -1;
    };
    // RUNNING: the effects under the race information, then the minimap, then the controls.
    EXPECT_GE(at("brokenGlass"), 0);
    // An absent glass would give -1 and pass this comparison, which is why its presence is checked
    // first.
    EXPECT_LT(at("brokenGlass"), at("topMenu"));
    EXPECT_LT(at("km/h"), at("minimapBackground"));
    EXPECT_LT(at("minimapBackground"), at("pauseUp"));
    EXPECT_EQ(at("settingsFrame"), -1);

    game->pauseGame();
    draws = drawnFrame();
    EXPECT_GE(at("settingsFrame"), 0);
    EXPECT_EQ(at("topMenu"), -1);
}

TEST_F(MenuRendererTest, CountDownShowsThreeTwoOneWithTheOneFurtherRight) {
    addHud();
    frames(1);
    ASSERT_EQ(Game::gameState, State::START);
    std::vector<std::pair<std::string, float>> seen;
    // At 1/30 s a frame, 95 frames are a little over three seconds. The bound also ends the loop
    // if START is never left.
    for (int f = 0; f < 95 && Game::gameState == State::START; ++f) {
        const auto draws = drawnFrame();
        for (const auto& d : draws)
            if (d.fontSize == 200) seen.emplace_back(d.text, d.rect.x);
    }
    // Each digit is drawn for many frames. std::unique drops neighbouring equal pairs, so 3, 3, 2,
    // 2, 1 becomes 3, 2, 1; a digit that changed its x while showing would stay as an extra entry.
    seen.erase(std::unique(seen.begin(), seen.end()), seen.end());
    ASSERT_GE(seen.size(), 3u);
    EXPECT_EQ(seen[0], (std::pair<std::string, float>{"3", 350.0f}));
    EXPECT_EQ(seen[1], (std::pair<std::string, float>{"2", 350.0f}));
    EXPECT_EQ(seen[2], (std::pair<std::string, float>{"1", 375.0f}));
}

TEST_F(MenuRendererTest, PreGameOverStaysBlankForHalfASecondThenShowsTheStandings) {
    startRaceWithHud();
    Game::gameState = State::PRE_GAME_OVER;
    // The state is assigned directly, so the moment it began has to be supplied by hand; the blank
    // half second is measured from it.
    hud->setLastChangeToPreGameOver(Game::sceneTime());
    int blankFrames = 0;
    for (int f = 0; f < 30; ++f) {
        const auto draws = drawnFrame();
        Game::gameState = State::PRE_GAME_OVER; // hold the state: the tour is not under test
        // Leaves before counting, so blankFrames holds only the frames before the picture. If the
        // picture never came, the count would reach 30 and fail the last check.
        if (find(draws, "preGameOverImage")) break;
        EXPECT_TRUE(draws.empty()) << "nothing at all";
        ++blankFrames;
    }
    // 0.5 s of 1/30 s frames: the 15th frame is still within it, the 16th is past.
    EXPECT_EQ(blankFrames, 15);
}

TEST_F(MenuRendererTest, TheGuiStateIsAsItWasWhenTheHudsPassEnds) {
    // At this size the HUD's scale is not the identity, so a matrix left behind would show. At 800
    // x 480 it would go unnoticed.
    engine::Graphics::install(std::make_unique<engine::NullRenderer>(1280, 800));
    startRaceWithHud();
    auto* after = engine::GameObject::create("After")->addComponent<AfterHud>();
    // The skin's label is shared by every component; the HUD's screens change it as they draw.
    Gui::skin().label.fontStyle = engine::FontStyle::Bold;
    // Size and font are sampled from the skin rather than written as numbers: the test asks that
    // they stay the same, whatever they are.
    const int size = Gui::skin().label.fontSize;
    const auto font = Gui::skin().label.font;
    for (State s : {State::RUNNING, State::PAUSE, State::WIN}) {
        Game::gameState = s;
        frames(1);
        EXPECT_EQ(after->matrix, glm::mat3(1.0f)) << Game::gameStateName(s);
        EXPECT_EQ(after->content, glm::vec4(1.0f));
        EXPECT_EQ(after->labelSize, size);
        EXPECT_EQ(after->labelFont, font);
        EXPECT_EQ(after->labelStyle, engine::FontStyle::Bold);
    }
}

TEST_F(MenuRendererTest, PowerUpIconsByKindAndRankWithIconZeroOutsideTheTable) {
    addHud();
    frames(1);
    const struct {
        BasePowerUp::POWER_UP_TYPE kind;
        int rank;
        int icon;
    } cases[] = {{BasePowerUp::ACCELERATION, 0, 0},   {BasePowerUp::HANDLING, 3, 8},
                 {BasePowerUp::POLICE_PREVENT, 4, 29}, {BasePowerUp::NITRO_RATE, 5, 0},
                 {BasePowerUp::NITRO_TANK, -1, 0},     {static_cast<BasePowerUp::POWER_UP_TYPE>(7), 1, 0}};
    // Ranks 5 and -1 and the kind 7 lie outside the table and give icon 0, the same picture as the
    // valid ACCELERATION rank 0.
    for (const auto& c : cases) {
        fixtures::TestPowerUp p(c.kind, c.rank);
        EXPECT_EQ(hud->getPowerUpImage(&p), hud->powerUpItem[c.icon]) << c.kind << " rank " << c.rank;
    }
    EXPECT_EQ(hud->getPowerUpImage(nullptr), hud->powerUpItem[0]);
}

TEST_F(MenuRendererTest, BrokenGlassNeverRestartsWhileShowingButVibratesOnEveryContact) {
    startRaceWithHud();
    ProfileManager::setttings->IsVibrate(true);
    // The counter belongs to the device and may not start at zero, so the checks use the
    // difference from this value.
    const int before = engine::Device::vibrationCount();
    hud->activateBrokenGlassEffect();
    const float started = hud->effect2DRenderer->lastBroken;
    // 30 frames are one second, well inside the glass's three, so the second contact arrives while
    // it still shows.
    frames(30);
    hud->activateBrokenGlassEffect();
    EXPECT_EQ(hud->effect2DRenderer->lastBroken, started) << "a second contact does not restart the glass";
    EXPECT_EQ(engine::Device::vibrationCount() - before, 2);

    // 30 + 61 = 91 frames, or 3.03 s. The second contact came at 1 s and would have kept the glass
    // up until 4 s had it restarted the clock.
    frames(61); // past 3 s of scene clock from the first contact
    EXPECT_FALSE(hud->effect2DRenderer->isBroken);
    EXPECT_FALSE(find(drawnFrame(), "brokenGlass"));

    ProfileManager::setttings->IsVibrate(false);
    hud->activateBrokenGlassEffect();
    // The glass is already gone here, so the setting alone holds the vibration back and the count
    // stays at 2.
    EXPECT_EQ(engine::Device::vibrationCount() - before, 2);
}

TEST_F(MenuRendererTest, NitroFlaresAreCentredOnTheExhaustsInTheHudFrame) {
    engine::Graphics::install(std::make_unique<engine::NullRenderer>(1600, 960));
    // GameData keeps its own screen size apart from the renderer's, so both are set to the same
    // numbers.
    GameData::setScreenSize(1600, 960);
    startRaceWithHud();
    hud->setNitroFlareEffect(200.0f, 960.0f - 400.0f, 1000.0f, 960.0f - 600.0f);
    const auto& e = *hud->effect2DRenderer;
    // The screen is twice the frame and the y passed in counts from the other edge. Left: 200 / 2
    // = 100 and (960 - 560) / 2 = 200. Right: 1000 / 2 = 500 and (960 - 360) / 2 = 300. Taking off
    // 24 centres the 48-unit square on the point.
    EXPECT_EQ(e.leftNitroFlareEffect, (engine::Rect{100 - 24, 200 - 24, 48, 48}));
    EXPECT_EQ(e.rightNitroFlareEffect, (engine::Rect{500 - 24, 300 - 24, 48, 48}));
}
