#include "engine/physics/wheel_collider.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <span>

#include "engine/core/maths.hpp"
#include "engine/core/quaternion_lanes.hpp"
#include "engine/physics/body_velocity_lanes.hpp"
#include "engine/physics/bullet_parts.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/mesh_collider.hpp"
#include "engine/physics/physics.hpp"
#include "engine/physics/raycast_hit.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/physics/wheel_hard_stops.hpp"

namespace engine {
namespace {
std::uint64_t nextWheelSerial() {
    static std::uint64_t serial = 0;
    return ++serial;
}

using Lanes = BodyVelocityLanes::Lanes;

using quaternion_lanes::load;
glm::vec3 vec3Of(Lanes v) { return {v[0], v[1], v[2]}; }

// glm::min and glm::max, lane by lane: (b < a) ? b : a and (a < b) ? b : a.
Lanes lanesMin(Lanes a, Lanes b) { return b < a ? b : a; }
Lanes lanesMax(Lanes a, Lanes b) { return a < b ? b : a; }

// Vec3::normalized, lane by lane.
Lanes normalized(Lanes v) {
    const float m = std::sqrt(BodyVelocityLanes::dot(v, v));
    return m > 1e-5f ? v / m : Lanes{};
}

// The wheel's forward axis in its own frame, turned by the steer angle. Straight ahead (+0, as a
// race's wheels always are: the cars turn themselves) that is (0, 0, 1) to the bit, without the
// sine and cosine.
glm::vec3 forwardSteeredBy(float degrees) {
    if (std::bit_cast<std::uint32_t>(degrees) == 0) return {0.0f, 0.0f, 1.0f};
    return Quat::angleAxis(degrees, glm::vec3(0, 1, 0)) * glm::vec3(0, 0, 1);
}

} // namespace

// Grip rises in a straight line to the extremum, then slides to the asymptote and stays there; the
// sign of the slip is dropped. With an extremum of 1 at 0.4 and an asymptote of 0.5 at 0.8, slip
// 0.6 gives 0.75 times stiffness. An extremumSlip of 0 skips the division.
float WheelFrictionCurve::evaluate(float slip) const {
    const float s = std::fabs(slip);
    float value;
    if (s <= extremumSlip) value = extremumSlip > 0.0f ? extremumValue * s / extremumSlip : extremumValue;
    else if (s < asymptoteSlip)
        value = extremumValue + (asymptoteValue - extremumValue) * (s - extremumSlip) / (asymptoteSlip - extremumSlip);
    else value = asymptoteValue;
    return value * stiffness;
}

WheelCollider::WheelCollider() : serial_(nextWheelSerial()) {}

WheelCollider::~WheelCollider() {
    if (registered_) PhysicsWorld::get().remove(*this);
}

void WheelCollider::onEnable() {
    if (registered_) return;
    registered_ = true;
    PhysicsWorld::get().add(*this);
}

void WheelCollider::onDisable() {
    if (!registered_) return;
    registered_ = false;
    // Otherwise getGroundHit would go on reporting the last contact of a disabled wheel.
    grounded_ = false;
    PhysicsWorld::get().remove(*this);
}

// If the body found is inactive the result is null; the search does not go on further up.
Rigidbody* WheelCollider::attachedRigidbody() const {
    Rigidbody* b = gameObject().getComponentInParent<Rigidbody>();
    return b && b->isActiveAndEnabled() ? b : nullptr;
}

// Leaves hit untouched when the wheel is in the air, so check the result before reading it.
bool WheelCollider::getGroundHit(WheelHit& hit) const {
    if (!grounded_) return false;
    hit = hit_;
    return true;
}

void WheelCollider::getWorldPose(glm::vec3& position, glm::quat& rotation) const {
    const Transform& t = transform();
    // Full compression puts the wheel at center_ and none lets it hang the whole distance below:
    // 0.3 m of suspension compressed by 0.1 leaves it 0.2 lower. The cap matters because
    // compression_ can exceed the suspension distance.
    const float travel = suspensionDistance_ - std::min(compression_, suspensionDistance_);
    position = t.transformPoint(center_) - t.up() * travel;
    // The rightmost turn acts first: the wheel rolls about its axle, then the axle is steered.
    // Swapped, the steering axis would tilt with the roll.
    rotation = t.rotation() * Quat::angleAxis(steerAngle_, glm::vec3(0, 1, 0)) * Quat::angleAxis(spin_, glm::vec3(1, 0, 0));
}

// The wheels of each body are solved together, in creation order: ground rays, springs, then
// the hard stops (a few passes, so that four wheels share the load; the bodies' side by side),
// then tyre friction.
void PhysicsWorld::stepWheels(float dt) {
    if (wheels_.empty()) return;
    struct State {
        // The rest is written before it is read: what follows from the ray only for a wheel on
        // the ground. (No clearing of the whole state, a wheel a step.)
        State(WheelCollider* wheel, Rigidbody* attached) : w(wheel), body(attached) {}
        WheelCollider* w;
        Rigidbody* body;
        bool hit = false;
        // Its body's place among the bodies below.
        std::uint32_t bodyIndex = 0;
        RaycastHit ray;
        glm::quat rotation;
        glm::vec3 up, origin;
        int mask;
        float springForce;
        float stopImpulse;
        float penetration;
        // The ground point less the centre of mass, fixed for the step.
        btVector3 rel;
        BodyVelocityLanes::Lanes relLanes;
    };
    // Reused from step to step: the per-step path allocates nothing once warmed up.
    static thread_local std::vector<State> states;
    states.clear();
    for (WheelCollider* w : wheels_) {
        // The search up the hierarchy is done again only when bodies came or went, or the
        // wheel was moved out from under its body.
        if (w->bodyStamp_ != bodyStamp_ || (w->body_ && &w->body_->gameObject() != &w->gameObject() &&
                                            !w->transform().isChildOf(w->body_->transform()))) {
            w->body_ = w->attachedRigidbody();
            w->bodyStamp_ = bodyStamp_;
        }
        Rigidbody* body = w->body_;
        if (!body || !body->body_ || body->isKinematic() || !w->isActiveAndEnabled()) {
            w->grounded_ = false;
            continue;
        }
        State& s = states.emplace_back(w, body);
        Transform& t = w->transform();
        s.rotation = t.rotation();
        s.up = vec3Of(quaternion_lanes::glmRotated(load(s.rotation), Lanes{0.0f, 1.0f, 0.0f, 0.0f}));
        s.origin = t.transformPoint(w->center_);
        s.mask = Physics::collisionMask(w->gameObject().layer());
    }
    // One broadphase query per body for all its wheels' rays, then each ray against those.
    static thread_local std::vector<const btCollisionObject*> candidates;
    Ray rays[MeshCollider::kRays];
    RaycastHit hits[MeshCollider::kRays];
    bool found[MeshCollider::kRays];
    for (std::size_t i = 0; i < states.size(); ++i) {
        if (i > 0 && states[i].body == states[i - 1].body) continue;
        Lanes lo = Lanes{} + 1e30f, hi = Lanes{} - 1e30f;
        for (std::size_t j = i; j < states.size() && states[j].body == states[i].body; ++j) {
            const State& s = states[j];
            const float reach = s.w->suspensionDistance_ + s.w->radius_;
            const Lanes origin = load(s.origin), end = origin - load(s.up) * reach;
            lo = lanesMin(lo, lanesMin(origin, end));
            hi = lanesMax(hi, lanesMax(origin, end));
        }
        solidObjectsIn(*bt_, vec3Of(lo), vec3Of(hi), states[i].mask, states[i].body, candidates, &states[i].body->wheelScenery_);
        // The body's rays a few at a time, those on one mask together.
        for (std::size_t j = i; j < states.size() && states[j].body == states[i].body;) {
            int n = 0;
            for (; n < MeshCollider::kRays && j + n < states.size() && states[j + n].body == states[i].body &&
                   states[j + n].mask == states[j].mask;
                 ++n) {
                const State& s = states[j + n];
                rays[n] = {s.origin, -s.up, s.w->suspensionDistance_ + s.w->radius_};
            }
            castRaysAgainst(candidates, rays, n, states[j].mask, states[j].body, hits, found);
            for (int k = 0; k < n; ++k) {
                states[j + k].hit = found[k];
                if (found[k]) states[j + k].ray = hits[k];
            }
            j += n;
        }
    }

    const glm::vec3 g = physicsSettings().gravity;
    const float gLen = std::sqrt(glm::dot(g, g));
    // Each body's wheels, bodies in the order of their first wheel.
    struct BodyWheels {
        Rigidbody* body;
        std::size_t first, count;
        std::size_t firstStop = 0, stopCount = 0;
        BodyVelocityLanes::Lanes fall{};
    };
    static thread_local std::vector<BodyWheels> bodies;
    static thread_local std::vector<int> wheelsOf;
    static thread_local std::vector<BodyVelocityLanes> velocities;
    static thread_local std::vector<WheelHardStop> stops;
    bodies.clear();
    wheelsOf.clear();
    velocities.clear();
    stops.clear();
    // A body's wheels usually come one after another: its place is looked for from the last body on.
    for (State& s : states) {
        std::size_t k = bodies.size();
        while (k > 0 && bodies[k - 1].body != s.body) --k;
        if (k == 0) {
            bodies.push_back({s.body, 0, 0});
            k = bodies.size();
        }
        s.bodyIndex = static_cast<std::uint32_t>(k - 1);
        ++bodies[k - 1].count;
    }
    for (std::size_t k = 0, first = 0; k < bodies.size(); ++k) {
        bodies[k].first = first;
        first += bodies[k].count;
        bodies[k].count = 0;
    }
    wheelsOf.resize(states.size());
    for (std::size_t i = 0; i < states.size(); ++i) {
        BodyWheels& b = bodies[states[i].bodyIndex];
        wheelsOf[b.first + b.count++] = static_cast<int>(i);
    }
    auto wheelsOfBody = [](const BodyWheels& b) { return std::span<const int>(wheelsOf).subspan(b.first, b.count); };

    // Springs and hard stops, body by body; the bodies' hard stops are then solved together.
    for (BodyWheels& b : bodies) {
        Rigidbody* body = b.body;
        const std::span<const int> perBody = wheelsOfBody(b);
        btRigidBody& rb = *body->body_;
        const btVector3 com = rb.getWorldTransform().getOrigin();
        const float sprung = body->mass() / static_cast<float>(perBody.size());
        const btVector3 fall = body->useGravity() ? toBt(g * dt) * rb.getLinearFactor() : btVector3(0, 0, 0);

        // Springs and dampers, all from the velocities before any of them acts.
        for (int j : perBody) {
            State& s = states[j];
            WheelCollider& w = *s.w;
            if (!s.hit) {
                w.compression_ = 0.0f;
                continue;
            }
            const float x = w.suspensionDistance_ + w.radius_ - s.ray.distance;
            w.compression_ = x;
            const glm::vec3 v = toGlm(rb.getVelocityInLocalPoint(toBt(s.ray.point) - com));
            const float compressionSpeed = -glm::dot(v, s.up);
            const float rest = w.spring_.targetPosition * w.suspensionDistance_;
            const float f = sprung * gLen + w.spring_.spring * (std::min(x, w.suspensionDistance_) - rest) +
                            w.spring_.damper * compressionSpeed;
            s.springForce = std::max(0.0f, f);
            s.penetration = x - w.suspensionDistance_;
        }
        BodyVelocityLanes& velocity = velocities.emplace_back(rb);
        const BodyVelocityLanes::Lanes comLanes = BodyVelocityLanes::load(com);
        for (int j : perBody) {
            const State& s = states[j];
            if (s.hit)
                velocity.applyImpulse(BodyVelocityLanes::load(toBt(s.up * (s.springForce * dt))),
                                      BodyVelocityLanes::load(toBt(s.ray.point)) - comLanes);
        }
        // Hard stops: no approach along the ground normal past full compression, gravity of this
        // step included.
        b.firstStop = stops.size();
        for (int j : perBody) {
            State& s = states[j];
            if (!s.hit) continue;
            s.rel = toBt(s.ray.point) - com;
            s.relLanes = BodyVelocityLanes::load(s.rel);
            // Short of the stop the wheel may close the gap within this step and no more
            // (so no load, however large, carries it past); beyond it, it is pushed back out.
            const float bias = s.penetration < 0.0f ? s.penetration / dt : std::min(s.penetration * 0.2f / dt, 2.0f);
            stops.push_back({s.relLanes, BodyVelocityLanes::load(toBt(s.ray.normal)), bias});
        }
        b.stopCount = stops.size() - b.firstStop;
        b.fall = BodyVelocityLanes::load(fall);
    }
    static thread_local std::vector<HardStopBody> stopBodies;
    stopBodies.clear();
    for (std::size_t k = 0; k < bodies.size(); ++k)
        stopBodies.push_back({&velocities[k], bodies[k].fall, std::span<WheelHardStop>(stops).subspan(bodies[k].firstStop, bodies[k].stopCount)});
    solveWheelHardStops(stopBodies);

    // Tyres, body by body in the same order: a wheel on another body feels that body's
    // velocity after its own tyres, as it would stepped alone.
    for (std::size_t k = 0; k < bodies.size(); ++k) {
        const std::span<const int> perBody = wheelsOfBody(bodies[k]);
        btRigidBody& rb = *bodies[k].body->body_;
        BodyVelocityLanes& velocity = velocities[k];
        for (std::size_t j = 0, n = bodies[k].firstStop; j < perBody.size(); ++j)
            if (states[perBody[j]].hit) states[perBody[j]].stopImpulse = stops[n++].impulse;
        for (int j : perBody) {
            State& s = states[j];
            WheelCollider& w = *s.w;
            const float inertia = std::max(0.5f * w.mass_ * w.radius_ * w.radius_, 1e-3f);
            if (!s.hit) {
                w.grounded_ = false;
                float omega = w.omega_ + w.motorTorque_ / inertia * dt;
                const float brake = w.brakeTorque_ / inertia * dt;
                omega = std::fabs(omega) <= brake ? 0.0f : omega - std::copysign(brake, omega);
                w.omega_ = omega;
                continue;
            }
            // The tyre's axes and velocity on lanes: glm's operations, lane by lane.
            const Lanes n = load(s.ray.normal);
            const Lanes steered = quaternion_lanes::glmRotated(load(s.rotation), load(forwardSteeredBy(w.steerAngle_)));
            const Lanes fw = normalized(steered - n * BodyVelocityLanes::dot(steered, n));
            const Lanes side = normalized(BodyVelocityLanes::cross(n, fw));
            const btVector3 rel = s.rel;
            Lanes v = velocity.velocityAt(s.relLanes);
            if (s.ray.rigidbody) v -= load(s.ray.rigidbody->getPointVelocity(s.ray.point));
            const float vf = BodyVelocityLanes::dot(v, fw);
            const float vs = BodyVelocityLanes::dot(v, side);
            const float load = s.springForce + s.stopImpulse / dt;

            // Sideways: the curve's grip, never more than stops the slide.
            const float slipAngle = Mathf::fastAtan2(vs, std::max(std::fabs(vf), 0.5f));
            const float denomS = velocity.impulseDenominator(s.relLanes, side);
            float jS = 0.0f;
            if (denomS > 0.0f) {
                const float needed = -vs / denomS;
                const float limit = w.sideways_.evaluate(slipAngle) * load * dt;
                jS = std::clamp(needed, -limit, limit);
            }
            // Along the wheel: motor drives, brake stops, both within the grip.
            const float peak = w.forward_.extremumValue * w.forward_.stiffness * load * dt;
            const float denomF = velocity.impulseDenominator(s.relLanes, fw);
            float demand = w.motorTorque_ / w.radius_ * dt;
            if (w.brakeTorque_ > 0.0f && denomF > 0.0f) {
                const float stop = -(vf + demand * denomF) / denomF;
                const float brake = w.brakeTorque_ / w.radius_ * dt;
                demand += std::clamp(stop, -brake, brake);
            }
            float jF = demand;
            float forwardSlip = 0.0f;
            const bool sliding = std::fabs(demand) > peak;
            if (sliding) {
                jF = std::copysign(w.forward_.asymptoteValue * w.forward_.stiffness * load * dt, demand);
                forwardSlip = -std::copysign(w.forward_.asymptoteSlip, demand);
            } else if (peak > 0.0f) {
                forwardSlip = -demand / peak * w.forward_.extremumSlip;
            }
            // Tyre forces act at the height of the centre of mass: they steer and drive the body
            // without rolling or pitching it onto its springs.
            const btVector3 lever = rel - toBt(s.up) * rel.dot(toBt(s.up));
            velocity.applyImpulse(side * jS + fw * jF, BodyVelocityLanes::load(lever));

            const float roll = vf / w.radius_;
            if (!sliding) w.omega_ = roll;
            else if (w.brakeTorque_ > 0.0f && w.motorTorque_ == 0.0f) w.omega_ = 0.0f;
            else w.omega_ = roll + std::copysign(w.forward_.asymptoteSlip * std::max(std::fabs(vf), 1.0f), demand) / w.radius_;

            w.grounded_ = true;
            w.hit_.point = s.ray.point;
            w.hit_.normal = s.ray.normal;
            w.hit_.forwardDir = vec3Of(fw);
            w.hit_.sidewaysDir = vec3Of(side);
            w.hit_.force = load;
            w.hit_.forwardSlip = forwardSlip;
            w.hit_.sidewaysSlip = slipAngle;
            w.hit_.collider = s.ray.collider;
        }
        velocity.storeTo(rb);
        rb.activate(true);
    }
    for (WheelCollider* w : wheels_) {
        w->rpm_ = w->omega_ * 60.0f / (2.0f * Mathf::PI);
        w->spin_ = Mathf::fmod360(w->spin_ + w->omega_ * Mathf::Rad2Deg * dt);
    }
}

} // namespace engine
