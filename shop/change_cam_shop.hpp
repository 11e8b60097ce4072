#pragma once

#include "engine/core/component.hpp"

namespace vantorel {

// A marker of the garage's scenes: it has no state and does nothing.
class ChangeCamShop : public engine::Component {};

} // namespace vantorel
