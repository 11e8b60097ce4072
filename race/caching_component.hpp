#pragma once

#include "engine/core/component.hpp"

namespace engine {
class Rigidbody;
}

namespace vantorel {

// Base of components that work on their object's body every step (cars, traffic, obstacles,
// pick-ups): the body is looked up once when the object is created, never searched again. The
// transform needs no cache: the component reaches its object's own transform directly.
class CachingComponent : public engine::Component {
public:
    engine::Rigidbody* rigidbody = nullptr;

    void awake() override;

protected:
    // For subclasses whose body is added after them: looks again if none was found at awake.
    engine::Rigidbody* cachedRigidbody();
};

} // namespace vantorel
