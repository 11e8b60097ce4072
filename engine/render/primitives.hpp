#pragma once

#include <memory>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/render/mesh.hpp"

namespace engine {

// Procedural meshes, centred on the origin, faces wound outward.
namespace primitives {

std::shared_ptr<Mesh> box(const glm::vec3& size = glm::vec3(1.0f), const glm::vec4& color = glm::vec4(1.0f));
// A flat grid in the x-z plane facing +y.
std::shared_ptr<Mesh> plane(const glm::vec2& size = glm::vec2(10.0f), int divisions = 1, float uvScale = 1.0f);
// A quad in the x-y plane facing -z (towards a camera looking along +z).
std::shared_ptr<Mesh> quad(const glm::vec2& size = glm::vec2(1.0f));
std::shared_ptr<Mesh> sphere(float radius = 0.5f, int segments = 24, int rings = 16);
// Axis along y.
std::shared_ptr<Mesh> cylinder(float radius = 0.5f, float height = 1.0f, int segments = 24);

} // namespace primitives
} // namespace engine
