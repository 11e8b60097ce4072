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

    // What a batch of cars solved side by side takes of a car (four stops or fewer).
    float approach(std::size_t i) const { return approach_[i]; }
    float bias(std::size_t i) const { return bias_[i]; }
    float denominator(std::size_t i) const { return denominator_[i]; }
    float response(std::size_t i, std::size_t j) const { return response_[i * approach_.size() + j]; }

private:
    template <std::size_t N, class T> using Store = std::conditional_t<Groups == 0, std::vector<T>, std::array<T, N>>;
    Store<4 * Groups, float> approach_, bias_, denominator_, impulse_;
    Store<16 * Groups * Groups, float> response_;
};

// Applies the impulses found, in the order of the stops.
void applyImpulses(BodyVelocityLanes& velocity, std::span<WheelHardStop> stops) {
    for (WheelHardStop& s : stops)
        if (s.impulse != 0.0f) velocity.applyImpulse(s.normal * s.impulse, s.rel);
}

// Up to four cars a quad (four stops or fewer each) solved side by side, a car a lane. A pass is
// the sequential pass of StopLanes::solve in every lane at once, a stop that does not act in a
// lane leaving that lane as it is. A lane whose car has settled (a pass that changed nothing) goes
// on through the passes the others still need unchanged: the same pass on the same values changes
// nothing again. So every car gets exactly the impulses it gets alone. Two quads interleave their
// chains of dependent steps.
template <std::size_t Quads> class CarBatch {
public:
    static constexpr std::size_t kCars = 4 * Quads;

    explicit CarBatch(std::span<const HardStopBody* const> cars) : cars_(cars) {
        for (std::size_t b = 0; b < cars.size(); ++b) {
            const StopLanes<1> car(*cars[b]->velocity, cars[b]->fall, cars[b]->stops);
            for (std::size_t i = 0; i < 4; ++i) {
                approach_[i][b / 4][b % 4] = car.approach(i);
                bias_[i][b / 4][b % 4] = car.bias(i);
                denominator_[i][b / 4][b % 4] = car.denominator(i);
                for (std::size_t j = 0; j < 4; ++j) response_[i][j][b / 4][b % 4] = car.response(i, j);
            }
        }
    }

    void solve() {
        const Lanes zero{};
        for (int pass = 0; pass < 8; ++pass) {
            Mask changed{};
            for (std::size_t i = 0; i < 4; ++i)
                for (std::size_t q = 0; q < Quads; ++q) {
                    const Lanes vn = approach_[i][q], impulse = impulse_[i][q];
                    const Mask idle = ((vn >= bias_[i][q]) & (impulse == zero)) | (denominator_[i][q] <= zero);
                    const Lanes pushed = impulse + (bias_[i][q] - vn) / denominator_[i][q];
                    // std::max(0.0f, pushed), lane by lane.
                    const Lanes total = pushed > zero ? pushed : zero;
                    const Lanes change = total - impulse;
                    impulse_[i][q] = idle ? impulse : total;
                    const Mask acts = ~idle & (change != zero);
                    for (std::size_t j = 0; j < 4; ++j)
                        approach_[j][q] = acts ? approach_[j][q] + response_[i][j][q] * change : approach_[j][q];
                    changed |= acts;
                }
            if (!(changed[0] | changed[1] | changed[2] | changed[3])) break;
        }
    }

    // The impulses found into each car's stops, and acting on its body.
    void apply() const {
        for (std::size_t b = 0; b < cars_.size(); ++b) {
            const std::span<WheelHardStop> stops = cars_[b]->stops;
            for (std::size_t i = 0; i < stops.size(); ++i) stops[i].impulse = impulse_[i][b / 4][b % 4];
            applyImpulses(*cars_[b]->velocity, stops);
        }
    }

private:
    using Mask = int __attribute__((vector_size(16)));

    std::span<const HardStopBody* const> cars_;
    Lanes approach_[4][Quads]{}, bias_[4][Quads]{}, denominator_[4][Quads]{}, impulse_[4][Quads]{};
    // response_[i][j]: what stop i's impulse does to stop j's approach.
    Lanes response_[4][4][Quads]{};
};

template <std::size_t Quads> void solveCars(std::span<const HardStopBody* const> cars) {
    CarBatch<Quads> batch(cars);
    batch.solve();
    batch.apply();
}

} // namespace

void solveWheelHardStops(std::span<const HardStopBody> bodies) {
    // The hard-stop passes are a long chain of dependent steps: cars side by side share it.
    constexpr std::size_t kMost = CarBatch<2>::kCars;
    const HardStopBody* cars[kMost];
    const auto solve = [&cars](std::size_t count) {
        if (count > 4) solveCars<2>({cars, count});
        else solveCars<1>({cars, count});
    };
    std::size_t count = 0;
    for (const HardStopBody& body : bodies) {
        if (body.stops.empty()) continue;
        if (body.stops.size() > 4) {
            StopLanes<0> lanes(*body.velocity, body.fall, body.stops);
            lanes.solve();
            for (std::size_t i = 0; i < body.stops.size(); ++i) body.stops[i].impulse = lanes.impulse(i);
            applyImpulses(*body.velocity, body.stops);
            continue;
        }
        cars[count++] = &body;
        if (count == kMost) {
            solve(count);
            count = 0;
        }
    }
    if (count > 0) solve(count);
}

} // namespace engine
