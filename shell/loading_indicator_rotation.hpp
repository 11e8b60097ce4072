#pragma once

#include "engine/core/component.hpp"

namespace vantorel {

// The loading spinner: turns its object 5 degrees clockwise about z every fixed step.
class LoadingIndicatorRotation : public engine::Component {
public:
    void fixedUpdate() override;
};

} // namespace vantorel
