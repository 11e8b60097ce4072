#pragma once

#include "engine/core/component.hpp"

namespace vantorel {

// A group of scenery effects that only shows above the lowest graphics quality.
class EnvironmentEffectController : public engine::Component {
public:
    void start() override;
    // Shows the group when the quality setting is not 0, hides it otherwise.
    void ChangeQualitySettings();
};

} // namespace vantorel
