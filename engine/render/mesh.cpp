/*
 * Edits triangle geometry on the CPU and keeps bounds and a revision number in step with it. The
 * arrays are public, so code that changes them directly has to call markModified itself; append
 * and a repairing validate do so on their own. Normals, UVs and colours are optional, and append
 * fills in defaults when only one of the two meshes has them.
 */
#include "engine/render/mesh.hpp"

#include <algorithm>
#include <atomic>

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>
#include <glm/matrix.hpp>

#include "engine/core/log.hpp"

namespace engine {

static std::uint64_t nextMeshId() {
    static std::atomic<std::uint64_t> counter{0};
    return ++counter;
}

Mesh::Mesh(std::string name) : name_(std::move(name)), id_(nextMeshId()) {}

void Mesh::clear() {
    positions.clear();
    normals.clear();
    uvs.clear();
    colors.clear();
    indices.clear();
    subMeshes.clear();
    bounds_ = {};
    ++revision_;
}

// Clamps the stored range to the index list, start first so that the subtraction cannot wrap. With
// 12 indices, start 9 and count 6 become 9 and 3; start 20 becomes 12 with count 0. An unknown
// sub-mesh gives an empty range.
SubMesh Mesh::subMesh(std::size_t index) const {
    if (subMeshes.empty()) return index == 0 ? SubMesh{0, static_cast<std::uint32_t>(indices.size())} : SubMesh{};
    if (index >= subMeshes.size()) return {};
    SubMesh s = subMeshes[index];
    const auto total = static_cast<std::uint32_t>(indices.size());
    s.indexStart = std::min(s.indexStart, total);
    s.indexCount = std::min(s.indexCount, total - s.indexStart);
    return s;
}

// Leaves the revision alone; markModified is the call that updates both.
void Mesh::recalculateBounds() {
    if (positions.empty()) {
        bounds_ = {};
        return;
    }
    glm::vec3 lo = positions[0], hi = positions[0];
    for (const auto& p : positions) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    bounds_ = Bounds::fromMinMax(lo, hi);
}

void Mesh::recalculateNormals() {
    normals.assign(positions.size(), glm::vec3(0.0f));
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        const std::uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
        // A triangle with an index past the positions is skipped here but stays in the list;
        // validate is what removes it.
        if (a >= positions.size() || b >= positions.size() || c >= positions.size()) continue;
        // Clockwise from outside in a left-handed world: this cross product points outwards.
        glm::vec3 n = glm::cross(positions[b] - positions[a], positions[c] - positions[a]);
        // The cross product is added unnormalised, so its length, twice the triangle's area, acts
        // as the weight. A right triangle with legs of 2 adds length 4, one with legs of 1 adds
        // length 1.
        normals[a] += n;
        normals[b] += n;
        normals[c] += n;
    }
    for (auto& n : normals) {
        const float len = glm::length(n);
        // Vertices used by no triangle, or whose face normals cancel out, point up instead of
        // being divided by zero.
        n = len > 1e-12f ? n / len : glm::vec3(0.0f, 1.0f, 0.0f);
    }
    ++revision_;
}

void Mesh::markModified() {
    recalculateBounds();
    ++revision_;
}

void Mesh::append(const Mesh& other, const glm::mat4& m, const glm::vec4& tint) {
    const auto base = static_cast<std::uint32_t>(positions.size());
    // The inverse transpose keeps normals perpendicular to their surface under uneven scale.
    // Scaling x by 2 turns the direction (1, 1, 0) into (0.5, 1, 0) before it is normalised.
    const glm::mat3 nm = glm::transpose(glm::inverse(glm::mat3(m)));
    // Keep the optional arrays aligned with the positions once either side has them.
    const bool wantNormals = !normals.empty() || !other.normals.empty();
    const bool wantUvs = !uvs.empty() || !other.uvs.empty();
    // A tint other than white forces a colour array even when neither mesh has one, as it is
    // stored per vertex.
    const bool wantColors = !colors.empty() || !other.colors.empty() || tint != glm::vec4(1.0f);
    // Vertices already present get default values first, so that the pushes below land at the same
    // index as their positions.
    if (wantNormals) normals.resize(base, glm::vec3(0.0f, 1.0f, 0.0f));
    if (wantUvs) uvs.resize(base, glm::vec2(0.0f));
    if (wantColors) colors.resize(base, glm::vec4(1.0f));
    for (std::size_t i = 0; i < other.positions.size(); ++i) {
        positions.push_back(glm::vec3(m * glm::vec4(other.positions[i], 1.0f)));
        if (wantNormals) {
            glm::vec3 n = i < other.normals.size() ? nm * other.normals[i] : glm::vec3(0.0f, 1.0f, 0.0f);
            const float len = glm::length(n);
            normals.push_back(len > 1e-12f ? n / len : glm::vec3(0.0f, 1.0f, 0.0f));
        }
        if (wantUvs) uvs.push_back(i < other.uvs.size() ? other.uvs[i] : glm::vec2(0.0f));
        if (wantColors) colors.push_back((i < other.colors.size() ? other.colors[i] : glm::vec4(1.0f)) * tint);
    }
    // A mirroring matrix flips the winding; swap two corners to keep faces outward.
    const bool mirrored = glm::determinant(glm::mat3(m)) < 0.0f;
    for (std::size_t i = 0; i + 2 < other.indices.size(); i += 3) {
        // Indices move up by the old vertex count. With base 10, triangle 0, 1, 2 becomes 10, 11,
        // 12, or 10, 12, 11 when mirrored.
        indices.push_back(base + other.indices[i]);
        indices.push_back(base + other.indices[mirrored ? i + 2 : i + 1]);
        indices.push_back(base + other.indices[mirrored ? i + 1 : i + 2]);
    }
    markModified();
}

// Returns true only if nothing had to change; false means the mesh was repaired and its revision
// raised.
bool Mesh::validate() {
    std::size_t dropped = 0;
    std::vector<std::uint32_t> kept;
    kept.reserve(indices.size());
    const auto count = positions.size();
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        if (indices[i] < count && indices[i + 1] < count && indices[i + 2] < count) {
            kept.insert(kept.end(), {indices[i], indices[i + 1], indices[i + 2]});
        } else {
            ++dropped;
        }
    }
    const bool partial = indices.size() % 3 != 0;
    const bool arrays = (!normals.empty() && normals.size() != count) || (!uvs.empty() && uvs.size() != count) ||
                        (!colors.empty() && colors.size() != count);
    if (dropped == 0 && !partial && !arrays) return true;
    if (dropped || partial) {
        Log::error("Mesh '" + name_ + "': dropped " + std::to_string(dropped) + " triangles with bad indices" +
                   (partial ? " and a partial triangle" : ""));
        indices = std::move(kept);
        // Removing triangles shifts the later ones, so the old ranges no longer fit; the mesh
        // falls back to one sub-mesh.
        subMeshes.clear();
    }
    if (arrays) {
        Log::error("Mesh '" + name_ + "': vertex arrays of unequal length, padding them");
        if (!normals.empty()) normals.resize(count, glm::vec3(0.0f, 1.0f, 0.0f));
        if (!uvs.empty()) uvs.resize(count, glm::vec2(0.0f));
        if (!colors.empty()) colors.resize(count, glm::vec4(1.0f));
    }
    markModified();
    return false;
}

} // namespace engine
