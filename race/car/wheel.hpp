#pragma once

namespace engine {
class WheelCollider;
}

namespace vantorel {

// One wheel of the vehicle model: its collider and whether it drives or steers.
struct Wheel {
    engine::WheelCollider* wheelCollider = nullptr;
    bool driveWheel = false; // rear wheels
    bool steerWheel = false; // front wheels
};

} // namespace vantorel
