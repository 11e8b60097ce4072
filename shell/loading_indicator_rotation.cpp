/*
 * Rotates per fixed step, so its speed does not follow the frame rate.
 */
#include "shell/loading_indicator_rotation.hpp"

namespace vantorel {

void LoadingIndicatorRotation::fixedUpdate() { transform().rotate(glm::vec3(0.0f, 0.0f, -5.0f)); }

} // namespace vantorel
