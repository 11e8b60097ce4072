/*
 * Simulates particles on the CPU and turns them into quads facing the view. Each update calls
 * step, which ages, moves and removes particles and then, while playing and emitting, adds new
 * ones through spawn. The control methods mostly just set the flags and clock that step reads.
 * collect rewrites the system's single mesh for the given view, so a draw item it produced shows
 * that view only until collect runs again.
 */
#include "engine/render/particle_system.hpp"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/core/game_object.hpp"
#include "engine/core/time.hpp"

namespace engine {

namespace {
// The counter starts at the same value in each run, so a seed depends only on how many systems
// were built before.
std::uint64_t nextSeed() {
    static std::uint64_t counter = 0x9E3779B97F4A7C15ull;
    counter += 0x9E3779B97F4A7C15ull;
    return counter;
}
float lerp(const ParticleRange& r, float t) { return r.min + (r.max - r.min) * t; }
} // namespace

// The default material goes in the first slot, the one collect requires before it draws.
ParticleSystem::ParticleSystem() : mesh_(Mesh::create("Particles")), rng_(nextSeed()) {
    mesh_->setDynamic(true);
    auto m = Material::create("Default-Particle", ShaderKind::Unlit);
    m->setBlendMode(BlendMode::Additive);
    m->setMainTexture(Texture::softDot());
    materials_.push_back(std::move(m));
}

float ParticleSystem::random01() {
    // splitmix64: small, fast and the same everywhere.
    std::uint64_t z = (rng_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // The top 24 bits fit a float exactly, so the result covers 0 up to but not including 1.
    return static_cast<float>(z >> 40) / static_cast<float>(1ull << 24);
}

std::vector<ParticleSystem*> ParticleSystem::family(bool withChildren) {
    if (!withChildren) return {this};
    return gameObject().getComponentsInChildren<ParticleSystem>(true);
}

void ParticleSystem::start() {
    if (playOnAwake && !commanded_) play(false);
}

void ParticleSystem::play(bool withChildren) {
    for (ParticleSystem* p : family(withChildren)) {
        p->commanded_ = true;
        // A paused system resumes at its old time and a stopped one starts at zero. One already
        // playing keeps its clock and only has emission switched back on.
        if (!p->playing_) {
            p->time_ = p->paused_ ? p->time_ : 0.0f;
            p->emitCarry_ = 0.0f;
        }
        p->playing_ = true;
        p->emitting_ = true;
        p->paused_ = false;
    }
}

// Particles already alive are kept unless clearing is asked for; step goes on moving and ageing
// them while playing_ is false.
void ParticleSystem::stop(bool withChildren, StopBehavior behavior) {
    for (ParticleSystem* p : family(withChildren)) {
        p->commanded_ = true;
        p->playing_ = false;
        p->emitting_ = false;
        p->paused_ = false;
        p->time_ = 0.0f;
        if (behavior == StopBehavior::StopEmittingAndClear) p->particles_.clear();
    }
}

void ParticleSystem::pause(bool withChildren) {
    for (ParticleSystem* p : family(withChildren)) {
        // Unlike stop, this makes step return at once, so living particles freeze in place and the
        // time is kept.
        p->paused_ = true;
        p->playing_ = false;
    }
}

void ParticleSystem::clear(bool withChildren) {
    for (ParticleSystem* p : family(withChildren)) p->particles_.clear();
}

void ParticleSystem::setTime(float seconds) {
    // The inner max keeps the upper limit from falling below the lower one, which std::clamp does
    // not allow.
    time_ = std::clamp(seconds, 0.0f, std::max(duration, 0.0f));
    emitCarry_ = 0.0f;
}

void ParticleSystem::simulate(float seconds, bool withChildren, bool restart) {
    for (ParticleSystem* p : family(withChildren)) {
        if (restart) {
            p->particles_.clear();
            p->time_ = 0.0f;
        }
        const bool was = p->playing_;
        p->playing_ = true;
        p->emitting_ = true;
        // Fixed sub-steps keep a long jump ahead stable.
        float left = std::max(seconds, 0.0f);
        while (left > 0.0f) {
            // For example, 0.05 seconds runs as one step of 1/30 and one of about 0.0167.
            const float dt = std::min(left, 1.0f / 30.0f);
            p->step(dt);
            left -= dt;
        }
        // A system that was not playing is left paused, so later updates don't move the result,
        // and play carries on from the time reached.
        p->playing_ = was;
        if (!was) p->paused_ = true;
    }
}

void ParticleSystem::emit(int count) { spawn(std::max(count, 0)); }

void ParticleSystem::spawn(int count) {
    // Room turns negative if maxParticles is lowered below the living count, and nothing is added
    // then. With a limit of 1000 and 990 alive, a request for 25 adds 10.
    const int room = std::max(maxParticles, 0) - static_cast<int>(particles_.size());
    count = std::min(count, room);
    if (count <= 0) return;
    const Transform& t = transform();
    const bool world = simulationSpace == ParticleSpace::World;
    for (int i = 0; i < count; ++i) {
        glm::vec3 dir;
        glm::vec3 offset;
        if (shape == ParticleShape::Sphere) {
            glm::vec3 p;
            // Points outside the unit ball are thrown away to fill it evenly. Those almost at the
            // centre go too, since they have no usable direction to normalize.
            do {
                p = glm::vec3(random01(), random01(), random01()) * 2.0f - 1.0f;
            } while (glm::dot(p, p) > 1.0f || glm::dot(p, p) < 1e-6f);
            dir = glm::normalize(p);
            offset = p * shapeRadius;
        } else {
            // The square root offsets the crowding near the axis that an even choice of angle
            // would cause. With shapeAngle 25 a draw of 0.25 gives 12.5 degrees.
            const float a = glm::radians(std::clamp(shapeAngle, 0.0f, 90.0f)) * std::sqrt(random01());
            const float phi = random01() * 6.2831853f;
            dir = glm::vec3(std::sin(a) * std::cos(phi), std::sin(a) * std::sin(phi), std::cos(a));
            // The same reasoning spreads starting points evenly over the disc. Sharing phi with
            // the direction makes each particle lean away from the axis on its own side.
            const float r = shapeRadius * std::sqrt(random01());
            offset = glm::vec3(r * std::cos(phi), r * std::sin(phi), 0.0f);
        }
        Particle p;
        const float speed = lerp(startSpeed, random01());
        // World particles are converted once at birth and then ignore the object's movement; local
        // ones are converted whenever they are drawn or measured.
        p.position = world ? t.transformPoint(offset) : offset;
        p.velocity = (world ? t.transformDirection(dir) : dir) * speed;
        p.age = 0.0f;
        // The floor keeps collect from dividing age by a zero lifetime.
        p.lifetime = std::max(lerp(startLifetime, random01()), 1e-3f);
        p.size = lerp(startSize, random01());
        p.color = startColor;
        particles_.push_back(p);
    }
}

void ParticleSystem::step(float dt) {
    if (dt <= 0.0f || paused_) return;
    const glm::vec3 gravity(0.0f, -9.81f * gravityModifier, 0.0f);
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
    }
    // Removing the dead before emission frees their room under maxParticles for this same step.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    if (!playing_) return;

    const float before = time_;
    float after = time_ + dt;
    if (emitting_) {
        // The fraction left over is carried to the next step. At rate 10 and dt 0.25, the first
        // step gains 2.5 and spawns 2, and the second reaches 3.0 and spawns 3.
        emitCarry_ += std::max(rateOverTime, 0.0f) * dt;
        const int n = static_cast<int>(emitCarry_);
        emitCarry_ -= static_cast<float>(n);
        spawn(n);
        // The window includes its start but not its end, so a burst timed exactly between two
        // steps fires in the later one.
        for (const ParticleBurst& b : bursts)
            if ((b.time >= before && b.time < after) || (before == 0.0f && b.time == 0.0f)) spawn(b.count);
    }
    if (after >= duration) {
        if (loop && duration > 0.0f) {
            // Keeps the overshoot: with duration 5, a time of 5.02 becomes 0.02. The check for a
            // positive duration avoids fmod by zero.
            after = std::fmod(after, duration);
        } else {
            after = duration;
            emitting_ = false;
            if (particles_.empty()) playing_ = false;
        }
    }
    // A finished one-shot system ends once its last particle has died.
    if (!emitting_ && !loop && particles_.empty()) playing_ = false;
    time_ = after;
}

// A playback speed of zero or less freezes the system, because step ignores such a dt.
void ParticleSystem::update() { step(Time::deltaTime() * playbackSpeed_); }

Bounds ParticleSystem::worldBounds() const {
    const bool world = simulationSpace == ParticleSpace::World;
    const Transform& t = transform();
    if (particles_.empty()) return {t.position(), glm::vec3(0.0f)};
    glm::vec3 lo(1e30f), hi(-1e30f);
    float biggest = 0.0f;
    for (const Particle& p : particles_) {
        const glm::vec3 w = world ? p.position : t.transformPoint(p.position);
        lo = glm::min(lo, w);
        hi = glm::max(hi, w);
        biggest = std::max(biggest, p.size);
    }
    // Size runs linearly from 1 to the end factor, so the larger of the two bounds it. A full size
    // of padding covers a quad's corners, which lie about 0.71 of its size from the centre.
    const float pad = biggest * std::max(1.0f, sizeOverLifetimeEnd);
    return Bounds::fromMinMax(lo - pad, hi + pad);
}

void ParticleSystem::collect(const RenderView& view, std::vector<DrawItem>& out) {
    if (particles_.empty() || materials_.empty() || !materials_.front()) return;
    Mesh& m = *mesh_;
    const std::size_t n = particles_.size();
    m.positions.resize(n * 4);
    m.normals.resize(n * 4);
    m.uvs.resize(n * 4);
    m.colors.resize(n * 4);
    m.indices.resize(n * 6);
    const bool world = simulationSpace == ParticleSpace::World;
    const Transform& t = transform();
    const glm::vec3 normal = -view.forward;
    for (std::size_t i = 0; i < n; ++i) {
        const Particle& p = particles_[i];
        const float life = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
        // The final 0.5 makes this a half-width. Size 2 with end factor 0 at half its life gives
        // 0.5, a quad one unit wide.
        const float size = p.size * (1.0f + (sizeOverLifetimeEnd - 1.0f) * life) * 0.5f;
        const glm::vec4 colour = p.color * (colorOverLifetimeStart + (colorOverLifetimeEnd - colorOverLifetimeStart) * life);
        const glm::vec3 c = world ? p.position : t.transformPoint(p.position);
        const glm::vec3 r = view.right * size, u = view.up * size;
        const std::size_t v = i * 4;
        // Bottom-left, top-left, top-right, bottom-right: clockwise as the camera sees it.
        m.positions[v] = c - r - u;
        m.positions[v + 1] = c - r + u;
        m.positions[v + 2] = c + r + u;
        m.positions[v + 3] = c + r - u;
        m.uvs[v] = {0, 0};
        m.uvs[v + 1] = {0, 1};
        m.uvs[v + 2] = {1, 1};
        m.uvs[v + 3] = {1, 0};
        for (int k = 0; k < 4; ++k) {
            m.normals[v + k] = normal;
            m.colors[v + k] = colour;
        }
        const auto b = static_cast<std::uint32_t>(v);
        std::uint32_t* idx = &m.indices[i * 6];
        idx[0] = b;
        idx[1] = b + 1;
        idx[2] = b + 2;
        idx[3] = b;
        idx[4] = b + 2;
        idx[5] = b + 3;
    }
    pushWorldMesh(m, DrawKind::Particles, view, out);
}

} // namespace engine
