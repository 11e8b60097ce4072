#include "scenes/frame_grid.hpp"

#include <algorithm>
#include <cmath>

#include "scenes/track_geometry.hpp"

namespace vantorel {
namespace {

constexpr float kCell = 16.0f;
// A grid this big would cost more to walk than the scan it saves.
constexpr long kMaxCells = 1 << 20;
// Squared distances start here: a frame at least this far is never the nearest.
constexpr float kFar = 1e30f;
constexpr int kFarCells = 8;

float groundDistance2(const glm::vec3& p, const TrackFrame& f) {
    const glm::vec3 d = p - f.centre;
    return d.x * d.x + d.z * d.z;
}

} // namespace

void FrameGrid::build(const std::vector<TrackFrame>& frames) {
    *this = FrameGrid{};
    if (frames.empty()) return;
    float loX = frames[0].centre.x, hiX = loX, loZ = frames[0].centre.z, hiZ = loZ;
    for (const TrackFrame& f : frames) {
        if (!std::isfinite(f.centre.x) || !std::isfinite(f.centre.z)) return;
        loX = std::min(loX, f.centre.x), hiX = std::max(hiX, f.centre.x);
        loZ = std::min(loZ, f.centre.z), hiZ = std::max(hiZ, f.centre.z);
    }
    const long columns = static_cast<long>((hiX - loX) / kCell) + 1, rows = static_cast<long>((hiZ - loZ) / kCell) + 1;
    if (columns * rows > kMaxCells) return;
    originX_ = loX, originZ_ = loZ;
    columns_ = static_cast<int>(columns), rows_ = static_cast<int>(rows);
    auto cellOf = [&](const TrackFrame& f) {
        const int x = std::min(static_cast<int>((f.centre.x - originX_) / kCell), columns_ - 1);
        const int z = std::min(static_cast<int>((f.centre.z - originZ_) / kCell), rows_ - 1);
        return static_cast<std::size_t>(z) * columns_ + x;
    };
    cellStart_.assign(static_cast<std::size_t>(columns_) * rows_ + 1, 0);
    for (const TrackFrame& f : frames) ++cellStart_[cellOf(f) + 1];
    for (std::size_t c = 1; c < cellStart_.size(); ++c) cellStart_[c] += cellStart_[c - 1];
    frameOf_.resize(frames.size());
    std::vector<std::uint32_t> fill(cellStart_.begin(), cellStart_.end() - 1);
    for (std::uint32_t i = 0; i < frames.size(); ++i) frameOf_[fill[cellOf(frames[i])]++] = i;
}

int FrameGrid::scan(const std::vector<TrackFrame>& frames, const glm::vec3& p) {
    float best = kFar;
    int at = -1;
    for (std::size_t i = 0; i < frames.size(); ++i)
        if (const float d2 = groundDistance2(p, frames[i]); d2 < best) best = d2, at = static_cast<int>(i);
    return at;
}

int FrameGrid::nearest(const std::vector<TrackFrame>& frames, const glm::vec3& p) const {
    if (columns_ == 0 || !std::isfinite(p.x) || !std::isfinite(p.z)) return scan(frames, p);
    // Far off the road the rings would grow for a long way.
    const float farX = static_cast<float>(columns_ + kFarCells) * kCell, farZ = static_cast<float>(rows_ + kFarCells) * kCell;
    if (p.x < originX_ - kFarCells * kCell || p.x > originX_ + farX || p.z < originZ_ - kFarCells * kCell || p.z > originZ_ + farZ)
        return scan(frames, p);
    // The point's cell, or the grid's nearest edge cell: every cell not yet searched after ring r
    // is at least r cells away from the point on one axis.
    const auto cell = [](float v, float origin, int count) {
        const float c = std::floor((v - origin) / kCell);
        return c < 0.0f ? 0 : c >= static_cast<float>(count - 1) ? count - 1 : static_cast<int>(c);
    };
    const int px = cell(p.x, originX_, columns_), pz = cell(p.z, originZ_, rows_);
    float best = kFar;
    int at = -1;
    const auto visit = [&](int x, int z) {
        if (x < 0 || x >= columns_ || z < 0 || z >= rows_) return;
        const std::size_t c = static_cast<std::size_t>(z) * columns_ + x;
        for (std::uint32_t k = cellStart_[c]; k < cellStart_[c + 1]; ++k) {
            const int i = static_cast<int>(frameOf_[k]);
            const float d2 = groundDistance2(p, frames[static_cast<std::size_t>(i)]);
            if (d2 < best || (d2 == best && i < at)) best = d2, at = i;
        }
    };
    for (int r = 0;; ++r) {
        // Ring r: its top and bottom rows whole, its sides between.
        for (int x = px - r; x <= px + r; ++x) {
            visit(x, pz - r);
            if (r > 0) visit(x, pz + r);
        }
        for (int z = pz - r + 1; z <= pz + r - 1; ++z) {
            visit(px - r, z);
            visit(px + r, z);
        }
        if (px - r <= 0 && pz - r <= 0 && px + r >= columns_ - 1 && pz + r >= rows_ - 1) return at;
        // Frames beyond ring r lie at least r cells off; rounding in their distances is far below
        // the margin, so none of them could tie or beat the best.
        const float reach = static_cast<float>(r) * kCell;
        if (at >= 0 && best < reach * reach * 0.999f) return at;
    }
}

} // namespace vantorel
