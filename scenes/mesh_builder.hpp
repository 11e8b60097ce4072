#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/render/mesh.hpp"

namespace vantorel {

// Flat-shaded low-poly solids. Every face is turned away from the `inside` point given with it,
// so callers never think about winding.
class MeshBuilder {
public:
    void triangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec4& colour,
                  const glm::vec3& inside);
    void quad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d, const glm::vec4& colour,
              const glm::vec3& inside);
    // Boxes, cones and columns about a centre, turned by a rotation.
    void box(const glm::vec3& centre, const glm::vec3& size, const glm::vec4& colour,
             const glm::quat& rotation = glm::quat(1, 0, 0, 0));
    // A pyramid or cone of `sides` sides on a base at `base` (apex above by height).
    void cone(const glm::vec3& base, float radius, float height, int sides, const glm::vec4& colour, float topRadius = 0.0f);
    void append(const MeshBuilder& other);

    bool empty() const { return positions_.empty(); }
    std::size_t triangleCount() const { return indices_.size() / 3; }
    const std::vector<glm::vec3>& positions() const { return positions_; }
    const std::vector<std::uint32_t>& indices() const { return indices_; }
    std::shared_ptr<engine::Mesh> toMesh(const std::string& name) const;
    // Hands the triangles to an empty mesh, as toMesh would give them.
    void fill(engine::Mesh& mesh) &&;
    // One mesh with a sub-mesh per builder, in order (one material each).
    static std::shared_ptr<engine::Mesh> combine(const std::string& name, const std::vector<const MeshBuilder*>& parts);

private:
    std::vector<glm::vec3> positions_;
    std::vector<glm::vec4> colours_;
    std::vector<std::uint32_t> indices_;
};

} // namespace vantorel
