#pragma once

#include <cmath>
#include <vector>

#include <LinearMath/btVector3.h>

// Boxes whose centre and half size round, and segment ends on a lattice of a box's faces: each
// face's coordinate, a hair either side of it, and half a unit off, on every axis.
struct LatticeBox {
    btVector3 lo, hi;
};

inline const LatticeBox kLatticeBoxes[] = {
    {{-1, -1, -1}, {1, 1, 1}},
    {{0.1f, -0.3f, 0.7f}, {0.7f, 0.9f, 2.3f}},
    {{1000.3f, -2.1f, 517.9f}, {1003.9f, 0.02f, 1016.62f}},
};

inline std::vector<btVector3> faceLatticeEnds(const LatticeBox& box) {
    std::vector<float> at[3];
    for (int i = 0; i < 3; ++i)
        for (float v : {box.lo[i], box.hi[i]})
            at[i].insert(at[i].end(), {std::nextafter(v, -1e9f), v, std::nextafter(v, 1e9f), v - 0.5f, v + 0.5f});
    std::vector<btVector3> ends;
    for (float x : at[0])
        for (float y : at[1])
            for (float z : at[2])
                ends.push_back({x, y, z});
    return ends;
}
