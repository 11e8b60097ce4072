/*
 * Grows, transforms and tests axis-aligned boxes; growing goes through the corners and back to
 * centre and half size.
 */
#include "engine/render/bounds.hpp"

#include <cmath>

#include <glm/common.hpp>

namespace engine {

void Bounds::encapsulate(const glm::vec3& p) {
    // A default box is the single point at the origin, not an empty box, so growing one keeps the
    // origin inside.
    glm::vec3 lo = glm::min(min(), p), hi = glm::max(max(), p);
    *this = fromMinMax(lo, hi);
}

void Bounds::encapsulate(const Bounds& b) {
    glm::vec3 lo = glm::min(min(), b.min()), hi = glm::max(max(), b.max());
    *this = fromMinMax(lo, hi);
}

Bounds Bounds::transformed(const glm::mat4& m) const {
    glm::vec3 c = glm::vec3(m * glm::vec4(center, 1.0f));
    glm::vec3 e(0.0f);
    // Absolute values make each half size add to the reach whatever the sign of the turn: half
    // sizes (2, 1) turned 90 degrees about z become (1, 2). Translation moves only the centre.
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) e[i] += std::fabs(m[j][i]) * extents[j];
    return {c, e};
}

bool Bounds::contains(const glm::vec3& p) const {
    glm::vec3 lo = min(), hi = max();
    return p.x >= lo.x && p.y >= lo.y && p.z >= lo.z && p.x <= hi.x && p.y <= hi.y && p.z <= hi.z;
}

} // namespace engine
