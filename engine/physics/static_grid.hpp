#pragma once

// Internal to engine/physics.

#include <cstdint>
#include <vector>

#include <LinearMath/btVector3.h>

class btCollisionObject;

namespace engine {

// Static scenery binned in the ground plane by its broadphase box, built once while the scenery
// stays as it is: the wheels find the scenery under them without walking the world's whole tree.
class StaticGrid {
public:
    // `objects`: static objects in any order; their broadphase boxes are read now.
    void build(const std::vector<const btCollisionObject*>& objects);
    // The objects whose broadphase box meets lo..hi (bounds included), in broadphase id order.
    void query(const btVector3& lo, const btVector3& hi, std::vector<const btCollisionObject*>& out) const;
    // The same look-up as entry indices, ascending (broadphase id order).
    void queryIndices(const btVector3& lo, const btVector3& hi, std::vector<std::uint32_t>& out) const;
    // query's answer for lo..hi out of `among`, queryIndices' answer for a box holding lo..hi:
    // every entry meeting lo..hi meets that box too, so nothing is missed.
    void queryAmong(const std::vector<std::uint32_t>& among, const btVector3& lo, const btVector3& hi,
                    std::vector<const btCollisionObject*>& out) const;
    bool holds(const btCollisionObject* object) const;
    // Different for every build of any grid: what a query found holds while this stays.
    std::uint64_t buildStamp() const { return buildStamp_; }

private:
    struct Entry {
        const btCollisionObject* object;
        btVector3 lo, hi;
    };
    bool cellRange(const btVector3& lo, const btVector3& hi, int& x0, int& z0, int& x1, int& z1) const;
    // Fills found_ with the entries meeting lo..hi, ascending.
    void collect(const btVector3& lo, const btVector3& hi) const;

    std::vector<Entry> entries_;            // broadphase id order
    std::vector<std::uint32_t> cellStart_;  // per cell, into cellEntries_ (one more than cells)
    std::vector<std::uint32_t> cellEntries_;
    std::vector<std::uint32_t> wide_;       // entries over too many cells to bin
    float originX_ = 0.0f, originZ_ = 0.0f;
    int columns_ = 0, rows_ = 0;
    std::uint64_t buildStamp_ = 0;
    // Entries already taken by the query under way.
    mutable std::vector<std::uint32_t> seen_;
    mutable std::uint32_t queryStamp_ = 0;
    mutable std::vector<std::uint32_t> found_;
};

} // namespace engine
