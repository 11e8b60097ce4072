#pragma once

#include <cstdint>

namespace engine {

// How a force given to a body is read: a force (N) or an acceleration over the next step, an
// impulse (N s) or a velocity change at once (both carried out in the next step).
enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

// Axes a body may not move or turn along (world axes), combinable as flags.
enum RigidbodyConstraints : std::uint32_t {
    None = 0,
    FreezePositionX = 2,
    FreezePositionY = 4,
    FreezePositionZ = 8,
    FreezeRotationX = 16,
    FreezeRotationY = 32,
    FreezeRotationZ = 64,
    FreezePosition = 14,
    FreezeRotation = 112,
    FreezeAll = 126,
};

// Whether a query meets trigger colliders.
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

} // namespace engine
