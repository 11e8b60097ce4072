#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace engine {

// Axis-aligned box, centre and half size.
struct Bounds {
    glm::vec3 center{0.0f};
    glm::vec3 extents{0.0f};

    glm::vec3 min() const { return center - extents; }
    glm::vec3 max() const { return center + extents; }
    glm::vec3 size() const { return extents * 2.0f; }

    static Bounds fromMinMax(const glm::vec3& lo, const glm::vec3& hi) { return {(lo + hi) * 0.5f, (hi - lo) * 0.5f}; }
    void encapsulate(const glm::vec3& p);
    void encapsulate(const Bounds& b);
    // The box around this box carried by a matrix.
    Bounds transformed(const glm::mat4& m) const;
    bool contains(const glm::vec3& p) const;
};

} // namespace engine
