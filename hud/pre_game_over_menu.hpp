#pragma once

#include <memory>
#include <string>

#include "engine/gui/gui_style.hpp"
#include "engine/render/rect.hpp"
#include "hud/base_menu.hpp"
#include "hud/image_button.hpp"

namespace vantorel {

// The first result screen: stars, the finishing order (or in a time trial the winner and the
// race time), the bonus missions, a tip and Continue.
class PreGameOverMenu : public BaseMenu {
public:
    PreGameOverMenu(MenuRenderer* menuRenderer, Game* game);

    void render() override;
    void continueOnClick();

    engine::Rect preGameOverTimeTrial{0, 85, 800, 328};
    engine::Rect preGameOverPos{0, 85, 800, 328};
    engine::Rect firstStarPos, secondStarPos, thirdStarPos;
    engine::Rect firstMissionStarPos, secondMissionStarPos;
    engine::Rect firstMissionPos, secondMissionPos;
    ImageButton continueButton;
    engine::Rect tipPos{0, 425, 600, 50};
    static constexpr int kTrialTimeFontSize = 36;
    std::string firstMission, secondMission;
    std::string tip;
    int fontSize = 0;
    std::shared_ptr<const engine::GuiFont> tempFont;

private:
    void renderTimeTrial();
    void renderStandings();
    // The frame, the stars, Continue, the tip and the missions, in the label style of the
    // screen. Returns the label style from before, for restoreLabel().
    engine::GuiStyle drawCommon(const engine::Rect& framePos, const std::shared_ptr<engine::Texture>& frame);
    static void restoreLabel(const engine::GuiStyle& saved);
};

} // namespace vantorel
