#pragma once

#include <memory>

#include "engine/render/rect.hpp"
#include "engine/render/texture.hpp"
#include "hud/base_menu.hpp"
#include "hud/image_button.hpp"

namespace vantorel {

class BasePowerUp;

// The driving controls: the pause button, brake and nitro pictures, the steering markers and the
// three power-up slots; each frame while the race runs it turns the touches into commands.
class PlayMenuRenderer : public BaseMenu {
public:
    PlayMenuRenderer(MenuRenderer* menuRenderer, Game* game);

    void render() override;
    void getInput();
    // Places the left pair by the tilt setting.
    void changeControl();
    void onPauseClick();
    void updatePowerUp(BasePowerUp* powerUp, const engine::Rect& powerUpRect,
                       const std::shared_ptr<engine::Texture>& powerUpImage);

    engine::Rect brakePosLeft, nitroPosLeft, brakePosRight, nitroPosRight;
    engine::Rect brakeEventPos{0, 200, 300, 300};
    engine::Rect nitroEventPos{500, 200, 300, 300};
    engine::Rect leftTouchPos{0, 100, 300, 230};
    engine::Rect rightTouchPos{500, 100, 300, 230};
    ImageButton pauseButton;
    engine::Rect leftTouchRect{0, 0, 100, 100};
    engine::Rect rightTouchRect{0, 0, 100, 100};
    engine::Rect firstPowerUpRect{730, 10, 100, 50};
    engine::Rect secondPowerUpRect{730, 70, 100, 50};
    engine::Rect thirdPowerUpRect{730, 130, 100, 50};

private:
    void readTilt();
    void readTouch();
};

} // namespace vantorel
