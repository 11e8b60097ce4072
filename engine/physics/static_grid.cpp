#include "engine/physics/static_grid.hpp"

#include <algorithm>
#include <cmath>

#include <BulletCollision/BroadphaseCollision/btBroadphaseProxy.h>
#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

namespace engine {
namespace {
// About a car's length: a body's four wheel rays fall in one to four cells.
constexpr float kCell = 8.0f;
// Objects over more cells than this (a ground plane under the whole map) are tested every time.
// A strip of ground a kilometre long still goes in its cells: tested every time, it would cost
// every query more than all the rest.
constexpr int kMaxCellsPerObject = 2048;
constexpr int kMaxCellsPerSide = 4096;

bool overlaps(const btVector3& aLo, const btVector3& aHi, const btVector3& bLo, const btVector3& bHi) {
    return aLo.x() <= bHi.x() && aHi.x() >= bLo.x() && aLo.y() <= bHi.y() && aHi.y() >= bLo.y() && aLo.z() <= bHi.z() &&
           aHi.z() >= bLo.z();
}
} // namespace

void StaticGrid::build(const std::vector<const btCollisionObject*>& objects) {
    static std::uint64_t builds = 0;
    buildStamp_ = ++builds;
    entries_.clear();
    cellStart_.clear();
    cellEntries_.clear();
    wide_.clear();
    columns_ = rows_ = 0;
    for (const btCollisionObject* o : objects)
        entries_.push_back({o, o->getBroadphaseHandle()->m_aabbMin, o->getBroadphaseHandle()->m_aabbMax});
    std::sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) {
        return a.object->getBroadphaseHandle()->m_uniqueId < b.object->getBroadphaseHandle()->m_uniqueId;
    });
    seen_.assign(entries_.size(), 0);
    queryStamp_ = 0;
    if (entries_.empty()) return;

    // The grid spans the scenery's boxes, except those too wide to bin.
    auto cellsOf = [](const Entry& e) {
        return (std::floor(e.hi.x() / kCell) - std::floor(e.lo.x() / kCell) + 1.0f) *
               (std::floor(e.hi.z() / kCell) - std::floor(e.lo.z() / kCell) + 1.0f);
    };
    float loX = 1e30f, loZ = 1e30f, hiX = -1e30f, hiZ = -1e30f;
    for (const Entry& e : entries_) {
        if (!(cellsOf(e) <= kMaxCellsPerObject)) continue;
        loX = std::min(loX, e.lo.x());
        loZ = std::min(loZ, e.lo.z());
        hiX = std::max(hiX, e.hi.x());
        hiZ = std::max(hiZ, e.hi.z());
    }
    if (loX <= hiX) {
        originX_ = std::floor(loX / kCell) * kCell;
        originZ_ = std::floor(loZ / kCell) * kCell;
        columns_ = std::min(static_cast<int>((hiX - originX_) / kCell) + 1, kMaxCellsPerSide);
        rows_ = std::min(static_cast<int>((hiZ - originZ_) / kCell) + 1, kMaxCellsPerSide);
    }
    // Two passes: count per cell, then fill.
    cellStart_.assign(static_cast<std::size_t>(columns_) * rows_ + 1, 0);
    std::vector<std::uint32_t> fill;
    for (int pass = 0; pass < 2; ++pass) {
        for (std::uint32_t i = 0; i < entries_.size(); ++i) {
            const Entry& e = entries_[i];
            int x0, z0, x1, z1;
            if (!(cellsOf(e) <= kMaxCellsPerObject) || !cellRange(e.lo, e.hi, x0, z0, x1, z1)) {
                if (pass == 0) wide_.push_back(i);
                continue;
            }
            for (int z = z0; z <= z1; ++z)
                for (int x = x0; x <= x1; ++x) {
                    const std::size_t cell = static_cast<std::size_t>(z) * columns_ + x;
                    if (pass == 0) ++cellStart_[cell + 1];
                    else cellEntries_[fill[cell]++] = i;
                }
        }
        if (pass == 0) {
            for (std::size_t c = 1; c < cellStart_.size(); ++c) cellStart_[c] += cellStart_[c - 1];
            cellEntries_.resize(cellStart_.back());
            fill.assign(cellStart_.begin(), cellStart_.end() - 1);
        }
    }
}

// The cells a box covers, clamped to the grid; false when the grid has no cells. A box beyond
// the grid is clamped onto its edge cells, which is harmless: entries are tested box by box.
bool StaticGrid::cellRange(const btVector3& lo, const btVector3& hi, int& x0, int& z0, int& x1, int& z1) const {
    if (columns_ == 0 || rows_ == 0) return false;
    auto column = [](float v, float origin, int count) {
        // Scaled by a power of two, exactly; past zero the conversion floors.
        const float c = (v - origin) * (1.0f / kCell);
        if (!(c >= 0.0f)) return 0; // NaN too
        return c >= static_cast<float>(count - 1) ? count - 1 : static_cast<int>(c);
    };
    x0 = column(lo.x(), originX_, columns_);
    x1 = column(hi.x(), originX_, columns_);
    z0 = column(lo.z(), originZ_, rows_);
    z1 = column(hi.z(), originZ_, rows_);
    return true;
}

bool StaticGrid::holds(const btCollisionObject* object) const {
    const btBroadphaseProxy* proxy = object->getBroadphaseHandle();
    if (!proxy) return false;
    const auto at = std::lower_bound(entries_.begin(), entries_.end(), proxy->m_uniqueId, [](const Entry& e, int id) {
        return e.object->getBroadphaseHandle()->m_uniqueId < id;
    });
    return at != entries_.end() && at->object == object;
}

void StaticGrid::collect(const btVector3& lo, const btVector3& hi) const {
    found_.clear();
    if (++queryStamp_ == 0) {
        std::fill(seen_.begin(), seen_.end(), 0);
        queryStamp_ = 1;
    }
    auto take = [&](std::uint32_t i) {
        if (seen_[i] == queryStamp_) return;
        seen_[i] = queryStamp_;
        if (overlaps(entries_[i].lo, entries_[i].hi, lo, hi)) found_.push_back(i);
    };
    for (std::uint32_t i : wide_) take(i);
    int x0, z0, x1, z1;
    if (cellRange(lo, hi, x0, z0, x1, z1))
        for (int z = z0; z <= z1; ++z)
            for (int x = x0; x <= x1; ++x) {
                const std::size_t cell = static_cast<std::size_t>(z) * columns_ + x;
                for (std::uint32_t k = cellStart_[cell]; k < cellStart_[cell + 1]; ++k) take(cellEntries_[k]);
            }
    std::sort(found_.begin(), found_.end());
}

void StaticGrid::query(const btVector3& lo, const btVector3& hi, std::vector<const btCollisionObject*>& out) const {
    collect(lo, hi);
    out.clear();
    for (std::uint32_t i : found_) out.push_back(entries_[i].object);
}

void StaticGrid::queryIndices(const btVector3& lo, const btVector3& hi, std::vector<std::uint32_t>& out) const {
    collect(lo, hi);
    out = found_;
}

void StaticGrid::queryAmong(const std::vector<std::uint32_t>& among, const btVector3& lo, const btVector3& hi,
                            std::vector<const btCollisionObject*>& out) const {
    out.clear();
    for (std::uint32_t i : among)
        if (overlaps(entries_[i].lo, entries_[i].hi, lo, hi)) out.push_back(entries_[i].object);
}

} // namespace engine
