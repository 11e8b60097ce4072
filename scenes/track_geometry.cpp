/*
 * Turns control points into evenly spaced road frames and answers position queries on them. Both
 * factories convert their input to knots and share one builder, which samples a spline densely,
 * measures arc length, resamples at an even spacing and then derives the directions. The grid is
 * filled last because it indexes the finished frames. Lookups by distance rely on the even spacing
 * to find a frame by division, while projection of a free point searches the grid.
 */
#include "scenes/track_geometry.hpp"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

namespace vantorel {
namespace {

struct Knot {
    glm::vec3 p; // x, height, z
    float bank;
};

// The curve runs from p1 at t = 0 to p2 at t = 1; p0 and p3 only shape the tangents, so the road
// passes exactly through its control points.
glm::vec3 catmull(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2, const glm::vec3& p3, float t) {
    const float t2 = t * t, t3 = t2 * t;
    return 0.5f * ((2.0f * p1) + (-p0 + p2) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                   (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * t3);
}

// Needs at least one knot and a positive step. Fills frames and length together; at() derives the
// spacing from both, so they must stay in step.
void build(const std::vector<Knot>& knots, bool closed, float step, std::vector<TrackFrame>& frames, float& length) {
    const int n = static_cast<int>(knots.size());
    auto knot = [&](int i) -> const Knot& {
        // The double modulo keeps negative indices in range: with n = 5, i = -1 gives 4, the last
        // knot.
        if (closed) return knots[((i % n) + n) % n];
        // An open curve repeats its end knots where the spline asks for a neighbour beyond them.
        return knots[std::clamp(i, 0, n - 1)];
    };
    // Dense points with bank, then resampled by arc length.
    std::vector<glm::vec3> dense;
    std::vector<float> bank;
    const int segments = closed ? n : n - 1;
    constexpr int kSub = 40;
    for (int i = 0; i < segments; ++i)
        for (int k = 0; k < kSub; ++k) {
            // t stops at 39/40, so the knot shared by two segments is stored once; an open curve
            // therefore adds its final knot below.
            const float t = static_cast<float>(k) / kSub;
            dense.push_back(catmull(knot(i - 1).p, knot(i).p, knot(i + 1).p, knot(i + 2).p, t));
            bank.push_back(knot(i).bank + (knot(i + 1).bank - knot(i).bank) * t);
        }
    if (!closed) {
        dense.push_back(knots.back().p);
        bank.push_back(knots.back().bank);
    }
    std::vector<float> cum(dense.size(), 0.0f);
    for (std::size_t i = 1; i < dense.size(); ++i) cum[i] = cum[i - 1] + glm::length(dense[i] - dense[i - 1]);
    length = closed ? cum.back() + glm::length(dense.front() - dense.back()) : cum.back();
    // The step is adjusted to divide the length evenly: 100 m at a step of 3 gives 33 intervals of
    // about 3.03 m.
    const int count = std::max(2, static_cast<int>(std::round(length / step)));
    const float ds = length / static_cast<float>(count);
    frames.clear();
    std::vector<float> banks;
    std::size_t j = 0;
    // On a loop the end is the first frame again and is left out; an open curve keeps both ends.
    const int last = closed ? count : count + 1;
    for (int k = 0; k < last; ++k) {
        const float s = std::min(ds * k, length);
        while (j + 1 < dense.size() && cum[j + 1] < s) ++j;
        glm::vec3 a = dense[j], b;
        float segLen, ba = bank[j], bb;
        if (j + 1 < dense.size()) {
            b = dense[j + 1];
            bb = bank[j + 1];
            segLen = cum[j + 1] - cum[j];
        } else {
            // Past the last dense point a loop interpolates along the chord back to its start.
            b = closed ? dense.front() : dense.back();
            bb = closed ? bank.front() : bank.back();
            segLen = closed ? length - cum[j] : 0.0f;
        }
        const float u = segLen > 0.0f ? std::clamp((s - cum[j]) / segLen, 0.0f, 1.0f) : 0.0f;
        TrackFrame f;
        f.s = s;
        f.centre = a + (b - a) * u;
        frames.push_back(f);
        banks.push_back(ba + (bb - ba) * u);
    }
    const int m = static_cast<int>(frames.size());
    for (int k = 0; k < m; ++k) {
        // Directions come from both neighbours; at the ends of an open curve the frame itself
        // stands in for the missing one.
        const glm::vec3 prev = frames[closed ? (k - 1 + m) % m : std::max(k - 1, 0)].centre;
        const glm::vec3 next = frames[closed ? (k + 1) % m : std::min(k + 1, m - 1)].centre;
        glm::vec3 fwd = next - prev;
        fwd = glm::length(fwd) > 0.0f ? glm::normalize(fwd) : glm::vec3(0, 0, 1);
        const float bankDeg = banks[k];
        // Left-handed: right = up x forward.
        glm::vec3 right = glm::cross(glm::vec3(0, 1, 0), fwd);
        right = glm::length(right) > 0.0f ? glm::normalize(right) : glm::vec3(1, 0, 0);
        // The negative angle lowers the right edge for a positive bank: at 10 degrees a point 9 m
        // to the right sinks by about 1.56 m.
        const glm::quat roll = glm::angleAxis(glm::radians(-bankDeg), fwd);
        right = glm::normalize(roll * right);
        frames[k].forward = fwd;
        frames[k].right = right;
        frames[k].up = glm::normalize(glm::cross(fwd, right));
    }
}

} // namespace

TrackGeometry TrackGeometry::closedLoop(const std::vector<TrackData::ControlPoint>& points, float step) {
    std::vector<Knot> knots;
    for (const auto& p : points) knots.push_back({{p.x, p.height, p.z}, p.bank});
    TrackGeometry g;
    g.closed_ = true;
    build(knots, true, step, g.frames_, g.length_);
    g.grid_.build(g.frames_);
    return g;
}

TrackGeometry TrackGeometry::openCurve(const std::vector<glm::vec3>& points, float step) {
    std::vector<Knot> knots;
    for (const auto& p : points) knots.push_back({p, 0.0f});
    TrackGeometry g;
    g.closed_ = false;
    build(knots, false, step, g.frames_, g.length_);
    g.grid_.build(g.frames_);
    return g;
}

TrackFrame TrackGeometry::at(float s) const {
    if (frames_.empty()) return {};
    const int m = static_cast<int>(frames_.size());
    // Must match the spacing used in build(): a loop has as many intervals as frames, an open
    // curve one fewer.
    const float ds = closed_ ? length_ / m : length_ / std::max(1, m - 1);
    if (closed_) {
        s = std::fmod(s, length_);
        if (s < 0.0f) s += length_;
    } else {
        s = std::clamp(s, 0.0f, length_);
    }
    const float fi = s / ds;
    int i = static_cast<int>(std::floor(fi));
    const float u = fi - static_cast<float>(i);
    // Adding the length to a tiny negative s can round up to the length itself, so the index is
    // wrapped again.
    i = closed_ ? i % m : std::min(i, m - 1);
    const int k = closed_ ? (i + 1) % m : std::min(i + 1, m - 1);
    const TrackFrame& a = frames_[i];
    const TrackFrame& b = frames_[k];
    TrackFrame f;
    f.s = s;
    f.centre = a.centre + (b.centre - a.centre) * u;
    f.forward = glm::normalize(a.forward + (b.forward - a.forward) * u);
    f.right = glm::normalize(a.right + (b.right - a.right) * u);
    f.up = glm::normalize(glm::cross(f.forward, f.right));
    return f;
}

glm::vec3 TrackGeometry::point(float s, float offset) const {
    const TrackFrame f = at(s);
    return f.centre + f.right * offset;
}

// Arc length divided by the change of heading: 24 m that turn by 0.24 rad give 100 m. Positive
// values bend right, negative ones left.
float TrackGeometry::radiusAt(float s, float span) const {
    const glm::vec3 a = at(s - span).forward, b = at(s + span).forward;
    const float ang = std::atan2(glm::cross(a, b).y, glm::dot(a, b));
    if (std::fabs(ang) < 1e-5f) return 1.0e6f;
    return (2.0f * span) / ang;
}

// s is not wrapped, so near the start line it may come out slightly negative or beyond the length.
// With no frames both results are 0.
void TrackGeometry::project(const glm::vec3& p, float& s, float& across) const {
    s = 0.0f;
    across = 0.0f;
    const int nearest = grid_.nearest(frames_, p);
    if (nearest < 0) return;
    const TrackFrame& f = frames_[static_cast<std::size_t>(nearest)];
    const glm::vec3 d = p - f.centre;
    s = f.s + glm::dot(d, f.forward);
    across = glm::dot(glm::vec3(d.x, 0, d.z), glm::vec3(f.right.x, 0, f.right.z));
}

} // namespace vantorel
