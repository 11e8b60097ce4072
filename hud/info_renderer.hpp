/*
 * Keeps the layout and the state between passes of the race information, in the 800 x 480 frame
 * that MenuRenderer scales to the screen. MenuRenderer calls render() in START and RUNNING, and in
 * START it calls drawCountDown() last, so the count-down lies over the minimap and the controls.
 * The race reports a drift or a flight to MenuRenderer, which passes it on to setLastDrift() or
 * setLastFly() once this screen exists.
 */
#pragma once

#include <memory>
#include <string>

#include <glm/vec4.hpp>

#include "engine/gui/gui_style.hpp"
#include "engine/render/rect.hpp"
#include "hud/base_menu.hpp"

namespace vantorel {

// The race information: the top bar with the nitro bar, speed and time; the wrong-way warning;
// the police-caught message; the notices; the block of the race mode; the count-down.
class InfoRenderer : public BaseMenu {
public:
    InfoRenderer(MenuRenderer* menuRenderer, Game* game);

    void render() override;
    void drawCountDown();
    void setLastDrift();
    void setLastFly();

    engine::Rect topMenuPos;
    // lapTextPos, timeTextPos and checkTextPos are the same rectangle, and lapPos, timeInfoPos and
    // checkInfoPos all start at 555, 130, so two of these blocks drawn in one pass would print
    // over each other.
    engine::Rect lapTextPos{575, 110, 100, 30};
    engine::Rect orderTextPos{160, -30, 100, 30};
    engine::Rect timeTextPos{575, 110, 100, 30};
    engine::Rect checkTextPos{575, 110, 100, 30};
    static constexpr int kCheckCaptionSize = 16;
    engine::Rect kmPos{430, 0, 100, 100};
    engine::Rect wrongWayPos{160, 200, 500, 200};
    engine::Rect eliminatePos{210, 100, 500, 200};
    engine::Rect timePos{375, 45, 100, 100};
    engine::Rect flyPos{130, 180, 400, 100};
    engine::Rect driftPos{130, 150, 400, 100};
    engine::Rect obstaclePos{130, 210, 400, 100};
    engine::Rect nitroEarnedPos{500, 150, 400, 100};
    engine::Rect dollarEarnedPos{500, 180, 400, 100};
    engine::Rect powerUpNoticePos{190, 420, 600, 100};
    engine::Rect nitroPos;
    engine::Rect nitroClipSize;
    engine::Rect speedPos{360, 0, 100, 100};
    engine::Rect orderPos{180, -5, 200, 100};
    engine::Rect lapPos{555, 130, 200, 50};
    engine::Rect timeInfoPos{555, 130, 200, 100};
    engine::Rect checkInfoPos{555, 130, 200, 50};
    engine::Rect background{0, 0, 800, 480};

    int numberRaces = 0;
    int fontSize = 0;
    std::shared_ptr<const engine::GuiFont> tempFont;
    int tempFontSize = 0;
    std::string posText, lapText, checkPointText;
    float tempNitroBarWidth = 0.0f;
    float lastDrift = 0.0f;
    float lastFly = 0.0f;
    float lastTransparent = 1.0f;
    glm::vec4 nitroColor{1.0f};

    std::string powerUpNotice;
    float lastPowerUpNotice = 0.0f;

private:
    void drawNitroBar(float nitro);
    void drawNotices(float now);
    void drawModeBlock();
    void drawPositionBlock(int shownCars);
};

} // namespace vantorel
