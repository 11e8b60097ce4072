#include "engine/physics/resting_grid.hpp"

#include <algorithm>
#include <cmath>

#include "engine/physics/dbvt_lanes.hpp"

namespace engine {
namespace {

// A reach (a car's box and some metres around it) falls in one to four cells.
constexpr btScalar kCell = 24.0f;
// Powers of two: a cell's bucket is its column and row masked. 1.5 km a side before cells share.
constexpr int kColumns = 64;
constexpr int kRows = 64;
// A leaf over more buckets than this is tested by every search instead: a plate under the whole
// map would be in every bucket a search looks at. A ground strip the map's length is binned.
constexpr int kMostBuckets = 256;
// Cells far beyond any map are held at this: their order is kept (boxes that meet share a
// cell), and differences of cells stay within an int.
constexpr int kFarthestCell = 1 << 28;

int cellAt(btScalar v) {
    const btScalar cell = std::floor(v * (1.0f / kCell));
    if (!(cell > -kFarthestCell)) return -kFarthestCell; // NaN too
    return cell < kFarthestCell ? static_cast<int>(cell) : kFarthestCell;
}

} // namespace

RestingGrid::RestingGrid() : buckets_(static_cast<std::size_t>(kColumns) * kRows) {}

RestingGrid::Cells RestingGrid::cellsOf(const btDbvtVolume& box) {
    return {cellAt(box.Mins().x()), cellAt(box.Mins().z()), cellAt(box.Maxs().x()), cellAt(box.Maxs().z())};
}

bool RestingGrid::binned(const Cells& cells) {
    const int columns = std::min(cells.column1 - cells.column0 + 1, kColumns);
    const int rows = std::min(cells.row1 - cells.row0 + 1, kRows);
    return columns * rows <= kMostBuckets;
}

// The cells from the first on, up to a table's width and height of them: no bucket twice.
template <typename Visit>
void RestingGrid::forEachBucket(const Cells& cells, Visit visit) {
    const int lastColumn = cells.column0 + std::min(cells.column1 - cells.column0, kColumns - 1);
    const int lastRow = cells.row0 + std::min(cells.row1 - cells.row0, kRows - 1);
    for (int row = cells.row0; row <= lastRow; ++row)
        for (int column = cells.column0; column <= lastColumn; ++column)
            visit(static_cast<std::size_t>((row & (kRows - 1)) * kColumns + (column & (kColumns - 1))), column, row);
}

void RestingGrid::add(const Leaf& leaf) {
    const Cells cells = cellsOf(leaf.box);
    if (!binned(cells)) {
        wide_.push_back(leaf);
        return;
    }
    forEachBucket(cells, [&](std::size_t bucket, int, int) {
        buckets_[bucket].push_back({leaf.box, leaf.proxy, cells.column0, cells.row0});
    });
}

void RestingGrid::remove(const Leaf& leaf) {
    const Cells cells = cellsOf(leaf.box);
    if (!binned(cells)) {
        const auto at = std::find_if(wide_.begin(), wide_.end(), [&](const Leaf& w) { return w.proxy == leaf.proxy; });
        if (at != wide_.end()) wide_.erase(at);
        return;
    }
    forEachBucket(cells, [&](std::size_t bucket, int, int) {
        std::vector<Entry>& entries = buckets_[bucket];
        const auto at = std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.proxy == leaf.proxy; });
        if (at == entries.end()) return;
        *at = entries.back();
        entries.pop_back();
    });
}

// A leaf is in the buckets of the cells it covers, and a search looks in those of the reach's
// cells. A leaf is taken once, in the first of the reach's cells it covers (lowest column, lowest
// row); a reach wider than the table looks in each bucket once and takes it in the one cell it
// looks in that is a whole number of tables from that first one.
void RestingGrid::within(const btDbvtVolume& reach, std::vector<Leaf>& out) const {
    for (const Leaf& w : wide_)
        if (dbvt_lanes::intersects(w.box, reach)) out.push_back(w);
    const Cells cells = cellsOf(reach);
    forEachBucket(cells, [&](std::size_t bucket, int column, int row) {
        for (const Entry& e : buckets_[bucket]) {
            if (!dbvt_lanes::intersects(e.box, reach)) continue;
            const int firstColumn = std::max(cells.column0, e.column);
            const int firstRow = std::max(cells.row0, e.row);
            if (((column - firstColumn) & (kColumns - 1)) == 0 && ((row - firstRow) & (kRows - 1)) == 0)
                out.push_back({e.box, e.proxy});
        }
    });
}

} // namespace engine
