#pragma once

namespace vantorel {

// What the race calls on its HUD. The HUD library implements it; the race holds it through
// `Game::menuRenderer`, which may be null (a race runs without a HUD).
class RaceHud {
public:
    virtual ~RaceHud() = default;

    // Screen points of the player's left and right exhaust, pixels, origin bottom-left; sent every
    // frame while the player's nitro burns.
    virtual void setNitroFlareEffect(float leftX, float leftY, float rightX, float rightY) = 0;
    // The broken-glass overlay (and the device's vibration).
    virtual void activateBrokenGlassEffect() = 0;
    // The player's drift or air time just ended: the HUD times its notices from now.
    virtual void setLastDrift() = 0;
    virtual void setLastFly() = 0;
    // Scene clock at which the race entered PRE_GAME_OVER; the result panel is timed from it.
    virtual void setLastChangeToPreGameOver(float sceneTime) = 0;
    virtual float getLastChangeToPreGameOver() const = 0;
};

} // namespace vantorel
