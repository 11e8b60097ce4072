#pragma once

#include <vector>

namespace vantorel {

// Hands out distinct integer ids in random order (events, offer cars, opponent cars).
class ID_Pool {
public:
    struct UniqueID {
        int id = 0;
    };

    // The ids still in the pool, in insertion order.
    std::vector<UniqueID> idList;

    // No ids until customInit/customAdd fill it.
    ID_Pool() = default;
    // The ids 0 to size - 1 in ascending order; a size of 0 or less gives an empty pool.
    explicit ID_Pool(int size);

    // Replaces the list by an empty one with room for `size` ids.
    void customInit(int size);
    // Appends `id`; duplicates are allowed.
    void customAdd(int id);
    // Removes the first entry equal to `id`; an absent id changes nothing.
    void removeID(int id);
    // Removes and returns a uniformly drawn entry (engine::Random); -1 when the pool is empty.
    int allocateID();
};

} // namespace vantorel
