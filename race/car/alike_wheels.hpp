#pragma once

#include <array>
#include <cstddef>
#include <cstring>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/transform.hpp"

namespace vantorel {

// One turn given to several wheels. Wheels that start from the same rotation and are turned alike
// stay equal bit for bit (an axle's pair, a traffic vehicle's four): the turn is worked out once
// for each starting rotation, and a wheel starting from one already turned takes that result as it is.
class AlikeWheels {
public:
    // Off while a race runs without drawing (the headless race command): nothing but the picture
    // reads a wheel's turn, so the wheels are then left as they are.
    static inline bool drawn = true;

    template <class Turn>
    void turn(engine::Transform& wheel, const Turn& turnWheel) {
        if (!drawn) return;
        const glm::quat from = wheel.localRotation();
        for (std::size_t k = 0; k < count_; ++k)
            if (std::memcmp(&turned_[k].from, &from, sizeof from) == 0) {
                wheel.setLocalRotationAsIs(turned_[k].to);
                return;
            }
        turnWheel(wheel);
        if (count_ < turned_.size()) turned_[count_++] = {from, wheel.localRotation()};
    }

private:
    struct Turned {
        glm::quat from, to;
    };
    std::array<Turned, 4> turned_{};
    std::size_t count_ = 0;
};

} // namespace vantorel
