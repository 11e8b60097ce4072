#pragma once

#include <memory>
#include <string>

namespace vantorel {

class CarData; // the player's car component, built by the race

// A timed boost fired once from a race slot. The six kinds live with the race; the slots of
// GameData hold them across scenes, so the base sits here, below the race.
class BasePowerUp {
public:
    enum POWER_UP_TYPE { ACCELERATION = 0, HANDLING = 1, NITRO_MULTIPLIER = 2, NITRO_RATE = 3, NITRO_TANK = 4, POLICE_PREVENT = 5 };
    enum POWER_STATE { NOT_ACTIVE = 0, ACTIVATING = 1, DISABLE = 2 };

    virtual ~BasePowerUp() = default;

    POWER_STATE powerState = NOT_ACTIVE;

    float Duration() const { return duration; }
    // Sets the time left and the full duration that getPercent() divides by.
    void Duration(float seconds) { duration = seconds; totalTime = seconds; }
    int PowerUpItemLevel() const { return powerUpItemLevel; }

    virtual std::string ToString() const = 0;
    // Per-frame tick: ends the power-up the frame after its time has run out.
    virtual void update(CarData& carData, float deltaTime);
    virtual float getPercent() const;
    virtual void usePowerUp(CarData& carData) = 0;
    // Uses the power-up and takes it off the player's kept record at once (flushed), so a game
    // that ends before the race does cannot give it back.
    void fire(CarData& carData);
    virtual void endPowerUpDuration(CarData& carData) = 0;
    virtual POWER_UP_TYPE getPowerUpType() const = 0;

protected:
    float value = 0.0f;
    float duration = 0.0f;
    int powerUpItemLevel = 0;

private:
    float totalTime = 0.0f;
};

// Stored form of one owned item: kind and rank.
struct BasePowerUpData {
    int t = 0;
    int l = 0;

    static BasePowerUpData convertToBasePowerUpData(const BasePowerUp& powerUp) {
        return {static_cast<int>(powerUp.getPowerUpType()), powerUp.PowerUpItemLevel()};
    }
    bool operator==(const BasePowerUpData&) const = default;
};

} // namespace vantorel
