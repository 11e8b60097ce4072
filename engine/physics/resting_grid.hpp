#pragma once

// Internal to engine/physics.

#include <vector>

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

namespace engine {

// The broadphase's leaves at rest, binned in the ground plane by their boxes: the ones meeting a
// moving box's reach are found in the few cells under that reach. The plane's cells wrap onto a
// fixed table of buckets (a cell shares its bucket with the cells a whole table away), so the
// grid needs no bounds and never rebuilds as leaves come to rest and leave rest anywhere.
class RestingGrid {
public:
    struct Leaf {
        btDbvtVolume box; // a resting leaf's box does not change while it rests
        btDbvtProxy* proxy;
    };
    RestingGrid();
    void add(const Leaf& leaf);
    // `leaf`: the box it was added with.
    void remove(const Leaf& leaf);
    // Appends the leaves whose boxes meet `reach`, each once, in no particular order.
    void within(const btDbvtVolume& reach, std::vector<Leaf>& out) const;

private:
    struct Entry {
        btDbvtVolume box;
        btDbvtProxy* proxy;
        int column, row; // of the leaf's first cell
    };
    struct Cells {
        int column0, row0, column1, row1; // inclusive
    };
    static Cells cellsOf(const btDbvtVolume& box);
    static bool binned(const Cells& cells);
    template <typename Visit>
    static void forEachBucket(const Cells& cells, Visit visit);

    std::vector<std::vector<Entry>> buckets_;
    std::vector<Leaf> wide_; // leaves over too many buckets to bin (a ground plate under the map)
};

} // namespace engine
