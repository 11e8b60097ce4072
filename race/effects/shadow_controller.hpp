#pragma once

#include "engine/core/component.hpp"

namespace engine {
class BlobShadow;
}

namespace vantorel {

// A car's blob shadow, shown above the lowest graphics quality.
class ShadowController : public engine::Component {
public:
    engine::BlobShadow* shadowProjector = nullptr;
    int quality = 0; // the last quality seen

    void start() override;
    void fixedUpdate() override;
};

} // namespace vantorel
