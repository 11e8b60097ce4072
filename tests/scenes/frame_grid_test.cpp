#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "scenes/track_data.hpp"
#include "scenes/track_geometry.hpp"
#include "track_fixture.hpp"

using namespace vantorel;

namespace {

// The nearest frame by a scan of every frame in order: the least squared distance on the
// ground plane, the first of equals.
void scanProject(const TrackGeometry& g, const glm::vec3& p, float& s, float& across) {
    float best = 1e30f;
    s = across = 0.0f;
    for (const TrackFrame& f : g.frames()) {
        const glm::vec3 d = p - f.centre;
        const float d2 = d.x * d.x + d.z * d.z;
        if (d2 < best) {
            best = d2;
            s = f.s + glm::dot(d, f.forward);
            across = glm::dot(glm::vec3(d.x, 0, d.z), glm::vec3(f.right.x, 0, f.right.z));
        }
    }
}

// Points on and about the road: near the frames, between them, off the road, beyond the track's
// box, far away, and midway between two frames (a tie the scan settles by order).
std::vector<glm::vec3> probes(const TrackGeometry& g, std::uint32_t seed) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    std::vector<glm::vec3> points;
    const auto& frames = g.frames();
    for (int i = 0; i < 3000; ++i) {
        const TrackFrame& f = frames[rng() % frames.size()];
        const float spread = i % 3 == 0 ? 2.0f : i % 3 == 1 ? 40.0f : 400.0f;
        points.push_back(f.centre + glm::vec3(unit(rng), unit(rng), unit(rng)) * spread);
    }
    for (std::size_t i = 0; i + 1 < frames.size(); i += 7) {
        points.push_back(0.5f * (frames[i].centre + frames[i + 1].centre));
        points.push_back(frames[i].centre);
    }
    points.push_back({5.0e4f, 0.0f, -3.0e4f});
    points.push_back({-1.0e9f, 0.0f, 1.0e9f});
    return points;
}

void expectSameAsScan(const TrackGeometry& g, const std::string& what, std::uint32_t seed) {
    ASSERT_FALSE(g.frames().empty()) << what;
    for (const glm::vec3& p : probes(g, seed)) {
        float s = 0, across = 0, scanS = 0, scanAcross = 0;
        g.project(p, s, across);
        scanProject(g, p, scanS, scanAcross);
        ASSERT_EQ(std::bit_cast<std::uint32_t>(s), std::bit_cast<std::uint32_t>(scanS))
            << what << " at " << p.x << ", " << p.y << ", " << p.z;
        ASSERT_EQ(std::bit_cast<std::uint32_t>(across), std::bit_cast<std::uint32_t>(scanAcross))
            << what << " at " << p.x << ", " << p.y << ", " << p.z;
    }
}

} // namespace

TEST_P(TrackTest, ProjectingOntoTheRoadFindsTheFrameAScanFinds) {
    std::string error;
    const auto data = TrackData::load(TrackData::fileFor(GetParam()), error);
    ASSERT_TRUE(data) << error;
    expectSameAsScan(TrackGeometry::closedLoop(data->centreline), GetParam(), 7);
}

TEST(FrameGrid, ProjectsAsAScanOnCurvesAndAtTheEdges) {
    // A curve that doubles back on itself, a short one, and one a single point long.
    expectSameAsScan(TrackGeometry::openCurve({{0, 0, 0}, {200, 5, 0}, {200, 5, 150}, {-40, 0, 150}, {30, 0, -60}}), "hairpins", 1);
    expectSameAsScan(TrackGeometry::openCurve({{0, 0, 0}, {2, 0, 1}}), "short", 2);
    const TrackGeometry line = TrackGeometry::openCurve({{10, 0, 10}, {10, 0, 90}});
    float s = -1, across = -1;
    line.project({std::numeric_limits<float>::quiet_NaN(), 0, 0}, s, across);
    EXPECT_EQ(s, 0.0f);
    EXPECT_EQ(across, 0.0f);
}
