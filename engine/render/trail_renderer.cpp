/*
 * Records where the object has been and turns those points into a ribbon mesh that faces the
 * camera. Each lateUpdate() hands the clock to sample(), which drops aged points and may append
 * one to points_; collect() rebuilds the single mesh_ from them for the view it is given.
 * breakNext_ carries a gap requested by clear(), onEnable() or a pause in emitting over to the
 * next point added.
 */
#include "engine/render/trail_renderer.hpp"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/core/game_object.hpp"
#include "engine/core/time.hpp"

namespace engine {

TrailRenderer::TrailRenderer() : mesh_(Mesh::create("Trail")) {
    mesh_->setDynamic(true);
    auto m = Material::create("Default-Trail", ShaderKind::Unlit);
    m->setBlendMode(BlendMode::Alpha);
    m->setDoubleSided(true);
    materials_.push_back(std::move(m));
}

void TrailRenderer::clear() {
    points_.clear();
    breakNext_ = true;
}

glm::vec3 TrailRenderer::getPosition(int index) const {
    return index >= 0 && index < positionCount() ? points_[index].position : glm::vec3(0.0f);
}

void TrailRenderer::onEnable() { breakNext_ = true; }

void TrailRenderer::sample(float now) {
    std::erase_if(points_, [&](const Point& p) { return now - p.born > time; });
    // Expiry can remove the head of a strip. The new front must start one, or collect() would read
    // points_[i - 1] at i = 0.
    if (!points_.empty()) points_.front().startsStrip = true;
    if (!emitting) {
        breakNext_ = true;
        return;
    }
    const glm::vec3 here = transform().position();
    if (breakNext_ || points_.empty()) {
        points_.push_back({here, now, true});
        breakNext_ = false;
        return;
    }
    // The 1e-4 floor stops a zero or negative minVertexDistance from adding a point every frame
    // while the object stands still.
    if (glm::distance(points_.back().position, here) >= std::max(minVertexDistance, 1e-4f)) points_.push_back({here, now, false});
}

void TrailRenderer::lateUpdate() { sample(Time::time()); }

Bounds TrailRenderer::worldBounds() const {
    if (points_.empty()) return {transform().position(), glm::vec3(0.0f)};
    glm::vec3 lo = points_[0].position, hi = lo;
    for (const Point& p : points_) {
        lo = glm::min(lo, p.position);
        hi = glm::max(hi, p.position);
    }
    // The ribbon reaches half its width to each side of a point, so the wider end sets the margin.
    const float pad = std::max(startWidth, endWidth) * 0.5f;
    return Bounds::fromMinMax(lo - pad, hi + pad);
}

void TrailRenderer::collect(const RenderView& view, std::vector<DrawItem>& out) {
    if (points_.size() < 2 || materials_.empty() || !materials_.front()) return;
    Mesh& m = *mesh_;
    m.positions.clear();
    m.normals.clear();
    m.uvs.clear();
    m.colors.clear();
    m.indices.clear();
    const float now = Time::time();
    const std::size_t n = points_.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Point& p = points_[i];
        // Direction along the ribbon at this point, within its strip.
        const bool first = p.startsStrip, last = i + 1 == n || points_[i + 1].startsStrip;
        if (first && last) continue; // a lone point draws nothing
        const glm::vec3 prev = first ? p.position : points_[i - 1].position;
        const glm::vec3 next = last ? p.position : points_[i + 1].position;
        glm::vec3 along = next - prev;
        if (glm::length(along) < 1e-6f) along = view.forward;
        // Perpendicular to both the ribbon and the line of sight. It vanishes when the ribbon runs
        // straight at the eye, where view.right stands in.
        glm::vec3 side = glm::cross(along, p.position - view.position);
        const float len = glm::length(side);
        side = len > 1e-6f ? side / len : view.right;
        // With time 5, a point born 2 s ago has age 0.4, and widths 1 to 0 give 0.6.
        const float age = time > 0.0f ? std::clamp((now - p.born) / time, 0.0f, 1.0f) : 1.0f;
        const float width = startWidth + (endWidth - startWidth) * age;
        const glm::vec4 colour = startColor + (endColor - startColor) * age;
        const auto base = static_cast<std::uint32_t>(m.positions.size());
        m.positions.push_back(p.position - side * (width * 0.5f));
        m.positions.push_back(p.position + side * (width * 0.5f));
        const glm::vec3 normal = -view.forward;
        m.normals.insert(m.normals.end(), {normal, normal});
        m.uvs.push_back({age, 0.0f});
        m.uvs.push_back({age, 1.0f});
        m.colors.insert(m.colors.end(), {colour, colour});
        if (!first) {
            // The two vertices before base belong to the previous point: it shares this strip, so
            // it was not skipped as a lone point. For base 2 the triangles are 0, 1, 3 and 0, 3,
            // 2.
            const std::uint32_t a = base - 2, b = base - 1, c = base, d = base + 1;
            m.indices.insert(m.indices.end(), {a, b, d, a, d, c});
        }
    }
    if (m.indices.empty()) return;
    pushWorldMesh(m, DrawKind::Trail, view, out);
}

} // namespace engine
