#pragma once

// Internal to engine/physics.

#include <cstdint>
#include <vector>

namespace engine {

// Where a transform chain stood when its object was last placed: the local poses up the chain and
// their change stamps (equal stamps all the way up: nothing moved, no need to compare poses).
struct PoseKey {
    std::vector<float> poses;
    std::vector<std::uint64_t> stamps;
};

} // namespace engine
