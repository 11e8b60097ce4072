#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

namespace vantorel {

struct TrackFrame;

// A road's samples binned by where their centres fall on the ground plane. The nearest sample to
// a point is the one a scan of every sample in order would pick (the least squared distance on
// the ground plane, the first of equals), found among those around the point.
class FrameGrid {
public:
    void build(const std::vector<TrackFrame>& frames);
    // The index of the nearest frame, or -1 when none is nearer than 1e15 m (as the scan's start).
    int nearest(const std::vector<TrackFrame>& frames, const glm::vec3& p) const;

private:
    static int scan(const std::vector<TrackFrame>& frames, const glm::vec3& p);

    float originX_ = 0.0f, originZ_ = 0.0f;
    int columns_ = 0, rows_ = 0;          // none: every frame is scanned
    std::vector<std::uint32_t> cellStart_; // per cell, into frameOf_; one more at the end
    std::vector<std::uint32_t> frameOf_;   // frame indices, cell by cell, rising within a cell
};

} // namespace vantorel
