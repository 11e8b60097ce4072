#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/render/bounds.hpp"
#include "engine/render/device_resource.hpp"

namespace engine {

// A range of the index list drawn with one material.
struct SubMesh {
    std::uint32_t indexStart = 0;
    std::uint32_t indexCount = 0;
};

// Triangles with positions, normals, UVs and colours. Front faces wind clockwise as seen from
// outside (left-handed world). A static mesh is uploaded once; a dynamic one (particles, trails)
// is refilled in place and uploaded again after markModified().
class Mesh {
public:
    explicit Mesh(std::string name = "Mesh");

    static std::shared_ptr<Mesh> create(std::string name = "Mesh") { return std::make_shared<Mesh>(std::move(name)); }

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    std::uint64_t id() const { return id_; }

    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;   // empty or one per position
    std::vector<glm::vec2> uvs;       // empty or one per position
    std::vector<glm::vec4> colors;    // empty (white) or one per position
    std::vector<std::uint32_t> indices;
    // Empty: one sub-mesh over every index.
    std::vector<SubMesh> subMeshes;

    void clear();
    std::size_t vertexCount() const { return positions.size(); }
    std::size_t triangleCount() const { return indices.size() / 3; }
    std::size_t subMeshCount() const { return subMeshes.empty() ? 1 : subMeshes.size(); }
    SubMesh subMesh(std::size_t index) const;
    std::size_t subMeshTriangles(std::size_t index) const { return subMesh(index).indexCount / 3; }

    const Bounds& bounds() const { return bounds_; }
    void setBounds(const Bounds& b) { bounds_ = b; }
    void recalculateBounds();
    // Area-weighted face normals averaged per vertex.
    void recalculateNormals();

    bool dynamic() const { return dynamic_; }
    void setDynamic(bool dynamic) { dynamic_ = dynamic; }
    // Call after changing the arrays: bounds follow and the device copy is refreshed.
    void markModified();
    std::uint64_t revision() const { return revision_; }

    // Appends another mesh's triangles, carried by a matrix (scenery merged into one draw).
    void append(const Mesh& other, const glm::mat4& transform, const glm::vec4& tint = glm::vec4(1.0f));

    // Drops indices that point past the vertices, and partial triangles; logs what it dropped.
    bool validate();

    DeviceSlot& device() const { return device_; }

private:
    std::string name_;
    std::uint64_t id_;
    std::uint64_t revision_ = 1;
    bool dynamic_ = false;
    Bounds bounds_;
    mutable DeviceSlot device_;
};

} // namespace engine
