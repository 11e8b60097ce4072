#include "engine/physics/wheel_hard_stops.hpp"

#include <algorithm>
#include <array>
#include <type_traits>
#include <vector>

namespace engine {
namespace {

using Lanes = BodyVelocityLanes::Lanes;

template <class T, std::size_t N> void reset(std::array<T, N>& store, std::size_t) { store.fill(T{}); }
template <class T> void reset(std::vector<T>& store, std::size_t size) { store.assign(size, T{}); }

// One body's hard stops, in groups of four places: Groups groups, or with 0 as many as the stops
// need, on the heap. Places past the last stop stay empty (no normal, no lever): they never
// act and nothing acts on them. The approach speeds are plain floats, not lanes: through the
// passes the compiler keeps them in registers rather than in a vector on the stack.
template <std::size_t Groups> class StopLanes {
public:
    // The body's pose and inertia stay as they are through the passes, so what each stop's impulse
    // does to every stop's approach speed is worked out once, a column of the effective mass
    // matrix: n_i . linear change + (rel_i x n_i) . angular change.
    StopLanes(const BodyVelocityLanes& velocity, Lanes fall, std::span<const WheelHardStop> stops) {
        const std::size_t groups = Groups == 0 ? (stops.size() + 3) / 4 : Groups;
        reset(approach_, 4 * groups);
        reset(response_, 16 * groups * groups);
        reset(bias_, 4 * groups);
        reset(denominator_, 4 * groups);
        reset(impulse_, 4 * groups);
        Store<Groups, std::array<Lanes, 3>> normals, turns;
        reset(normals, groups);
        reset(turns, groups);
        for (std::size_t i = 0; i < stops.size(); ++i) {
            const WheelHardStop& s = stops[i];
            approach_[i] = BodyVelocityLanes::dot(velocity.velocityAt(s.rel) + fall, s.normal);
            bias_[i] = s.bias;
            denominator_[i] = velocity.impulseDenominator(s.rel, s.normal);
            const Lanes turn = BodyVelocityLanes::cross(s.rel, s.normal);
            for (int axis = 0; axis < 3; ++axis) {
                normals[i / 4][axis][i % 4] = s.normal[axis];
                turns[i / 4][axis][i % 4] = turn[axis];
            }
        }
        for (std::size_t k = 0; k < stops.size(); ++k) {
            const Lanes linear = velocity.linearChange(stops[k].normal);
            const Lanes angular = velocity.angularChange(stops[k].normal, stops[k].rel);
            for (std::size_t g = 0; g < groups; ++g) {
                const Lanes column = normals[g][0] * linear[0] + normals[g][1] * linear[1] + normals[g][2] * linear[2] +
                                     turns[g][0] * angular[0] + turns[g][1] * angular[1] + turns[g][2] * angular[2];
                for (std::size_t l = 0; l < 4; ++l) response_[k * 4 * groups + 4 * g + l] = column[l];
            }
        }
    }

    // The passes of the sequential form, each stop's approach kept up to date here instead of
    // read from the body. A pass that changes no impulse leaves the next one just as it found it: stop there.
    void solve() {
        const std::size_t places = approach_.size();
        for (int pass = 0; pass < 8; ++pass) {
            bool changed = false;
            for (std::size_t i = 0; i < places; ++i) {
                const float vn = approach_[i];
                if (vn >= bias_[i] && impulse_[i] == 0.0f) continue;
                if (denominator_[i] <= 0.0f) continue;
                const float total = std::max(0.0f, impulse_[i] + (bias_[i] - vn) / denominator_[i]);
                const float change = total - impulse_[i];
                impulse_[i] = total;
                if (change == 0.0f) continue;
                for (std::size_t j = 0; j < places; ++j) approach_[j] += response_[i * places + j] * change;
                changed = true;
            }
            if (!changed) break;
        }
    }

    float impulse(std::size_t i) const { return impulse_[i]; }

private:
    template <std::size_t N, class T> using Store = std::conditional_t<Groups == 0, std::vector<T>, std::array<T, N>>;
    Store<4 * Groups, float> approach_, bias_, denominator_, impulse_;
    Store<16 * Groups * Groups, float> response_;
};

template <std::size_t Groups>
void solveInLanes(BodyVelocityLanes& velocity, Lanes fall, std::span<WheelHardStop> stops) {
    StopLanes<Groups> lanes(velocity, fall, stops);
    lanes.solve();
    for (std::size_t i = 0; i < stops.size(); ++i) {
        WheelHardStop& s = stops[i];
        s.impulse = lanes.impulse(i);
        if (s.impulse != 0.0f) velocity.applyImpulse(s.normal * s.impulse, s.rel);
    }
}

} // namespace

void solveWheelHardStops(BodyVelocityLanes& velocity, Lanes fall, std::span<WheelHardStop> stops) {
    if (stops.empty()) return;
    // A car's four wheels fit one group, kept in registers through the passes.
    if (stops.size() <= 4) solveInLanes<1>(velocity, fall, stops);
    else solveInLanes<0>(velocity, fall, stops);
}

} // namespace engine
