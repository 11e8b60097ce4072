#pragma once

// Internal to engine/physics.

#include <span>

#include "engine/physics/body_velocity_lanes.hpp"

namespace engine {

// A wheel's hard stop for one step: its ground point (less the body's centre of mass), the ground
// normal there, the speed along the normal it must reach, and the impulse found for it.
struct WheelHardStop {
    BodyVelocityLanes::Lanes rel, normal;
    float bias = 0.0f;
    float impulse = 0.0f;
};

// One body's hard stops for a step, fall being the velocity gravity adds to it this step.
struct HardStopBody {
    BodyVelocityLanes* velocity;
    BodyVelocityLanes::Lanes fall;
    std::span<WheelHardStop> stops;
};

// Projected Gauss-Seidel over each body's hard stops (impulses never pull), a few passes so that
// the wheels share the load, ending early at a pass that changes nothing; then the impulses act
// on the body. Each body comes out exactly as it would solved alone: the bodies only share the
// work, several side by side.
void solveWheelHardStops(std::span<const HardStopBody> bodies);

} // namespace engine
