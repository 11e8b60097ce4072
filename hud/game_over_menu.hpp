/*
 * Holds the result screen's layout in the 800 x 480 frame, its two buttons and the state of its
 * entrance. The row and star rectangles are themselves the animation state: they begin away from
 * their resting places and are moved in place. Nothing sets them back, so the entrance plays once
 * per object.
 */
#pragma once

#include <memory>
#include <string>

#include "engine/gui/gui_style.hpp"
#include "engine/render/rect.hpp"
#include "hud/base_menu.hpp"
#include "hud/image_button.hpp"

namespace vantorel {

// The second result screen: the player's six statistics slide in, the stars drop, the reward and
// score roll until the statistics have arrived; Continue goes to the main menu, Restart reruns.
class GameOverMenu : public BaseMenu {
public:
    static constexpr float ROW_END_X = 600.0f;
    static constexpr float STAR_END_Y = 98.0f;

    GameOverMenu(MenuRenderer* menuRenderer, Game* game);

    void render() override;
    void calculateGUIAnimation();
    void continueOnClick();
    void restartOnClick();

    // Used as a speed in units per second of the fixed clock, and raised after each step.
    int currentAcceleration = 10;
    engine::Rect gameOverPos{0, 85, 800, 328};
    engine::Rect background{0, 0, 800, 480};
    // The starts are staggered from 675 to 800 while the speed is shared, so the rows reach
    // ROW_END_X one after another, top to bottom.
    engine::Rect driftInfoPos{675, 195, 300, 50};
    engine::Rect flyInfoPos{700, 230, 300, 50};
    engine::Rect nitroInfoPos{725, 268, 300, 50};
    engine::Rect dollarInfoPos{750, 305, 300, 50};
    engine::Rect obstacleInfoPos{775, 340, 300, 50};
    engine::Rect nitroUsingInfoPos{800, 377, 300, 50};
    engine::Rect rewardInfoPos{75, 240, 300, 50};
    engine::Rect scoreInfoPos{75, 350, 300, 50};
    engine::Rect firstStarPos{273, -20, 42, 42};
    engine::Rect secondStarPos{320, -20, 42, 42};
    engine::Rect thirdStarPos{368, -20, 42, 42};
    engine::Rect firstMissionStarPos{498, 98, 21, 21};
    engine::Rect secondMissionStarPos{498, 125, 21, 21};
    engine::Rect firstMissionPos{525, 97, 300, 100};
    engine::Rect secondMissionPos{525, 125, 300, 100};
    std::string firstMission, secondMission;
    ImageButton continueButton;
    ImageButton restartButton;
    int fontSize = 0;
    std::shared_ptr<const engine::GuiFont> tempFont;

    bool leaving() const { return leaving_; }

private:
    // Set by the first button callback and not cleared again.
    bool leaving_ = false;
};

} // namespace vantorel
