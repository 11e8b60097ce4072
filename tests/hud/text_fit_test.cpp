// Every HUD screen in every mode, with the longest texts it can show at once (a 20-letter name,
// the largest balance, every notice, the missions of a police level), keeps its texts on the
// screen, apart from each other, and out from under the pictures drawn after them.
#include <algorithm>
#include <cctype>
#include <climits>
#include <sstream>
#include <string>
#include <vector>

#include "data/user_profile.hpp"
#include "engine/render/font.hpp"
#include "hud/hud_text.hpp"
#include "hud/info_renderer.hpp"
#include "hud/pause_menu.hpp"
#include "scenes/hud_art.hpp"
#include "tests/hud/hud_fixture.hpp"
#include "tests/support/text_ink.hpp"

using namespace vantorel;
using engine::GuiDraw;
using engine::Rect;
using State = Game::GAME_STATE;

namespace {

// A draw's box on the screen: its corners through its matrix.
Rect onScreen(const Rect& r, const glm::mat3& m) {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (glm::vec2 p : {glm::vec2(r.x, r.y), glm::vec2(r.xMax(), r.y), glm::vec2(r.x, r.yMax()), glm::vec2(r.xMax(), r.yMax())}) {
        const glm::vec3 s = m * glm::vec3(p, 1.0f);
        x0 = std::min(x0, s.x);
        y0 = std::min(y0, s.y);
        x1 = std::max(x1, s.x);
        y1 = std::max(y1, s.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// Where a text draw's glyphs land, in its own frame (empty when it has none).
Rect inkOf(const GuiDraw& d) {
    engine::TextSettings s;
    s.size = static_cast<float>(d.fontSize);
    s.style = d.fontStyle;
    s.anchor = d.alignment;
    s.wordWrap = d.wordWrap;
    engine::TextLayout layout;
    engine::Font::layout(d.text, d.rect.size(), s, layout);
    return engine::testing::inkBox(layout, d.rect.x, d.rect.y);
}

bool overlap(const Rect& a, const Rect& b) { return !a.intersect(b).empty(); }

// The part of a picture's rectangle that is not see-through, within its clip.
Rect opaqueOf(const GuiDraw& d) {
    Rect r = d.rect;
    if (const engine::Texture* t = d.picture) {
        const engine::Image& img = t->image();
        int x0 = img.width(), y0 = img.height(), x1 = -1, y1 = -1;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (img.pixel(x, y).a > 24) {
                    x0 = std::min(x0, x);
                    y0 = std::min(y0, y);
                    x1 = std::max(x1, x);
                    y1 = std::max(y1, y);
                }
        if (x1 < 0) return {};
        const float kx = d.rect.width / img.width(), ky = d.rect.height / img.height();
        r = {d.rect.x + x0 * kx, d.rect.y + y0 * ky, (x1 - x0 + 1) * kx, (y1 - y0 + 1) * ky};
    }
    return d.hasClip ? r.intersect(d.clip) : r;
}

bool isText(const GuiDraw& d) { return !d.text.empty() && d.kind != GuiDraw::Kind::Texture; }
bool isPicture(const GuiDraw& d) { return d.text.empty() && !d.texture.empty(); }

std::string describe(const GuiDraw& d) {
    std::ostringstream s;
    s << (d.text.empty() ? d.texture : "\"" + d.text + "\"") << " at (" << d.rect.x << "," << d.rect.y << ")";
    return s.str();
}

// The faults of one screen's draws: off the screen, two texts into each other, a picture on a text.
std::vector<std::string> faultsOf(const std::string& screen, const std::vector<GuiDraw>& draws, glm::vec2 screenSize) {
    std::vector<std::string> faults;
    const Rect whole{0, 0, screenSize.x, screenSize.y};
    struct Seen {
        const GuiDraw* draw;
        Rect ink;    // in the draw's frame
        Rect screen; // the box it takes on the screen
    };
    std::vector<Seen> texts;
    // Two draws under one matrix are compared in their frame, where a turned text is upright.
    const auto meet = [](const GuiDraw& d, const Rect& r, const Seen& t) {
        return d.matrix == t.draw->matrix ? overlap(r, t.ink) : overlap(onScreen(r, d.matrix), t.screen);
    };
    for (const GuiDraw& d : draws) {
        if (isText(d)) {
            const Rect ink = inkOf(d);
            if (ink.empty()) continue;
            const Rect seen = onScreen(ink, d.matrix);
            if (seen.intersect(whole) != seen) faults.push_back(screen + ": " + describe(d) + " runs off the screen");
            for (const Seen& other : texts)
                if (meet(d, ink, other)) faults.push_back(screen + ": " + describe(d) + " runs into " + describe(*other.draw));
            texts.push_back({&d, ink, seen});
            continue;
        }
        if (!isPicture(d)) continue;
        const Rect opaque = opaqueOf(d);
        if (opaque.empty()) continue;
        const Rect seen = onScreen(opaque, d.matrix);
        if (d.kind == GuiDraw::Kind::Button && seen.intersect(whole) != seen)
            faults.push_back(screen + ": button " + describe(d) + " is cut by the screen's edge");
        for (const Seen& text : texts)
            if (meet(d, opaque, text)) faults.push_back(screen + ": " + describe(d) + " is drawn over " + describe(*text.draw));
    }
    return faults;
}

struct Screen {
    GameData::GAME_MODE mode;
    State state; // RUNNING, PAUSE or WIN (the first result screen)
    glm::vec2 size;
};

std::string nameOf(const Screen& s) {
    std::ostringstream n;
    n << HudText::modeName(s.mode) << " " << (s.state == State::PAUSE ? "pause" : s.state == State::WIN ? "result" : "race") << " "
      << s.size.x << "x" << s.size.y;
    return n.str();
}

class HudTextFitTest : public fixtures::HudTest, public ::testing::WithParamInterface<Screen> {
protected:
    CarData& car() { return *player().carData; }
    // Every notice at once, with the widest numbers.
    void everyNotice() {
        const float now = Game::sceneTime();
        car().driftDuration = 10.47f;
        hud->setLastDrift();
        car().flyDuration = 10.5f;
        hud->setLastFly();
        car().totalObstacleCollision = 99;
        car().lastObstacleCollisionTime = now;
        car().lastNitroEarned = 100;
        car().lastNitroEarnedTime = now;
        car().lastDollarEarned = 5000;
        car().lastDollarEarnedTime = now;
        hud->infoRenderer->powerUpNotice = "        Using hanlding rank 5";
        hud->infoRenderer->lastPowerUpNotice = now;
    }
};

std::vector<Screen> everyScreen() {
    std::vector<Screen> out;
    for (glm::vec2 size : {glm::vec2(800, 480), glm::vec2(640, 480)})
        for (GameData::GAME_MODE mode : {GameData::CLASSIC, GameData::TIME_TRIAL, GameData::CHECK_POINT, GameData::ELIMINATION})
            for (State state : {State::RUNNING, State::PAUSE, State::WIN}) out.push_back({mode, state, size});
    return out;
}

} // namespace

TEST_P(HudTextFitTest, TextsStayOnTheScreenApartAndUncovered) {
    const Screen screen = GetParam();
    engine::Graphics::install(std::make_unique<engine::NullRenderer>(static_cast<int>(screen.size.x), static_cast<int>(screen.size.y)));
    GameData::selectedMode = screen.mode;
    GameData::level = 10; // its second mission is the police one, the longest
    GameData::isSinglePlayer = true;
    GameData::FirstMission = GameData::SecondMission = true;
    GameData::IsAutoSteer(true);
    GameData::rank = 1;
    addHud();
    HudArt::apply(*hud); // the real pictures, see-through parts and all
    frames(1);
    CarData* data = fixtures::HudTest::car(0)->getComponent<CarData>();
    auto driver = std::make_unique<PlayerCarController>(data);
    driver->game = game;
    data->carController = std::move(driver);
    frames(93);
    ASSERT_EQ(Game::gameState, State::RUNNING);
    ProfileManager::userProfile->PlayerName("WWWWWWWWWWWWWWWWWWWW");
    ProfileManager::userProfile->Money(INT_MAX);
    everyNotice();
    if (screen.state == State::PAUSE) game->pauseGame();
    if (screen.state == State::WIN) {
        Game::gameState = State::WIN;
        engine::Time::setTimeScale(0.0f);
        frames(1);
    }
    const std::vector<std::string> faults = faultsOf(nameOf(screen), drawnFrame(), screen.size);
    GameData::IsAutoSteer(false);
    std::ostringstream all;
    for (const auto& f : faults) all << "\n  " << f;
    EXPECT_TRUE(faults.empty()) << faults.size() << " faults:" << all.str();
}

INSTANTIATE_TEST_SUITE_P(EveryScreen, HudTextFitTest, ::testing::ValuesIn(everyScreen()),
                         [](const ::testing::TestParamInfo<Screen>& info) {
                             std::string n = nameOf(info.param);
                             std::replace_if(n.begin(), n.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
                             return n;
                         });
