#pragma once

#include "engine/core/component.hpp"

namespace engine {
class TextMesh;
}

namespace vantorel {

// Holds the name tag over a car; the vehicle model writes the driver's name into it.
class PlayerAvatarController : public engine::Component {
public:
    engine::TextMesh* playerName = nullptr;
};

} // namespace vantorel
