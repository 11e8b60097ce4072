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

// Projected Gauss-Seidel over one body's hard stops (impulses never pull), a few passes so that the
// wheels share the load, ending early at a pass that changes nothing; then the impulses act on the
// body, fall being the velocity gravity adds this step.
void solveWheelHardStops(BodyVelocityLanes& velocity, BodyVelocityLanes::Lanes fall, std::span<WheelHardStop> stops);

} // namespace engine
