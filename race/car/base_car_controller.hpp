#pragma once

#include <string>

#include <glm/vec3.hpp>

namespace vantorel {

class CarData;
class Game;

// A driver's output, copied into the car once per frame.
struct HandlingInfo {
    float throttle = 0.0f; // 1 driving, -0.5 braking; 0 until the first brake command
    float steer = 0.0f;    // negative left, positive right; never clamped here
    bool isNitroUsing = false;

    // "<throttle>_<steer>_<True|False>".
    std::string ToString() const;
};

// The driver of one car: the vehicle model asks it for input once per frame, and the HUD,
// pick-ups and power-ups give the car its commands through it.
class BaseCarController {
public:
    explicit BaseCarController(CarData* carData);
    virtual ~BaseCarController() = default;
    BaseCarController(const BaseCarController&) = delete;
    BaseCarController& operator=(const BaseCarController&) = delete;

    CarData* carData = nullptr;
    HandlingInfo handlingInfo;
    Game* game = nullptr; // may be null outside a race scene

    virtual void getHandlingInput() = 0;
    // The main-path waypoint to steer for next; drivers that do not steer by waypoints ignore it.
    virtual void setNextWaypoint(int /*waypoint*/) {}

    void useBrake(bool isBrakeUsing);
    void useNitro(bool isNitroUsing);
    bool isBrakeUsing() const;
    bool isNitroUsing() const;
    void steerLeft();
    void steerRight();
    void stopSteer();

    // The angle from b to a about n in degrees, in [0, 360): a target straight ahead reads 0,
    // one 90 degrees to the right 270, one 90 degrees to the left 90.
    static float SignedAngleBetween(const glm::vec3& a, const glm::vec3& b, const glm::vec3& n);

protected:
    // The steering sensitivity of the settings, 0 to 100 (the default when there are none).
    static float sensitivity();
public:
    // Tilt steering chosen in the settings (touch steering when there are none).
    static bool controllerTilt();
};

} // namespace vantorel
