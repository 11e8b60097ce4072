/*
 * Keeps the remaining ids in a vector; a random draw removes the entry it returns, so an id added
 * once comes out once.
 */
#include "data/id_pool.hpp"

#include <algorithm>

#include "engine/core/random.hpp"

namespace vantorel {

ID_Pool::ID_Pool(int size) {
    customInit(size);
    for (int i = 0; i < size; ++i) customAdd(i);
}

void ID_Pool::customInit(int size) {
    idList.clear();
    idList.shrink_to_fit();
    if (size > 0) idList.reserve(static_cast<std::size_t>(size));
}

void ID_Pool::customAdd(int id) { idList.push_back(UniqueID{id}); }

void ID_Pool::removeID(int id) {
    auto it = std::find_if(idList.begin(), idList.end(), [id](const UniqueID& u) { return u.id == id; });
    if (it != idList.end()) idList.erase(it);
}

int ID_Pool::allocateID() {
    if (idList.empty()) return -1;
    // The upper bound is exclusive, so the index stays inside the list.
    int index = engine::Random::range(0, static_cast<int>(idList.size()));
    int id = idList[static_cast<std::size_t>(index)].id;
    // Erasing by position removes just the drawn entry, even among duplicates.
    idList.erase(idList.begin() + index);
    return id;
}

} // namespace vantorel
