#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/render/mesh.hpp"
#include "engine/render/render_component.hpp"

namespace engine {

enum class ParticleSpace { Local, World };
enum class ParticleShape { Sphere, Cone };

// A range drawn uniformly for each new particle.
struct ParticleRange {
    float min = 0.0f;
    float max = 0.0f;
};

struct ParticleBurst {
    float time = 0.0f;
    int count = 0;
};

// CPU particles drawn as camera-facing quads. Time is the scene's scaled time times the
// playback speed; each system has its own random stream so effects never move the game's.
class ParticleSystem : public RenderComponent {
public:
    ParticleSystem();

    // Main module.
    float duration = 5.0f;
    bool loop = true;
    bool playOnAwake = true;
    ParticleRange startLifetime{1.0f, 1.0f};
    ParticleRange startSpeed{5.0f, 5.0f};
    ParticleRange startSize{1.0f, 1.0f};
    glm::vec4 startColor{1.0f};
    float gravityModifier = 0.0f;
    int maxParticles = 1000;
    ParticleSpace simulationSpace = ParticleSpace::World;
    // Emission.
    float rateOverTime = 10.0f;
    std::vector<ParticleBurst> bursts;
    // Shape: directions along the object's forward axis (cone) or all round (sphere).
    ParticleShape shape = ParticleShape::Cone;
    float shapeAngle = 25.0f;   // degrees, cone
    float shapeRadius = 0.5f;
    // Over life: size and colour run from the start value times these to the end value.
    float sizeOverLifetimeEnd = 1.0f;
    glm::vec4 colorOverLifetimeStart{1.0f};
    glm::vec4 colorOverLifetimeEnd{1.0f};

    void play(bool withChildren = true);
    enum class StopBehavior { StopEmitting, StopEmittingAndClear };
    void stop(bool withChildren = true, StopBehavior behavior = StopBehavior::StopEmitting);
    void pause(bool withChildren = true);
    void clear(bool withChildren = true);
    void emit(int count);
    // Runs the simulation ahead by seconds at once.
    void simulate(float seconds, bool withChildren = true, bool restart = false);

    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return playing_ && emitting_; }
    bool isPaused() const { return paused_; }
    bool isAlive() const { return playing_ || !particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    // Seconds into the current cycle (0..duration).
    float time() const { return time_; }
    void setTime(float seconds);
    float playbackSpeed() const { return playbackSpeed_; }
    void setPlaybackSpeed(float speed) { playbackSpeed_ = speed; }

    struct Particle {
        glm::vec3 position;
        glm::vec3 velocity;
        float age;
        float lifetime;
        float size;
        glm::vec4 color;
    };
    const std::vector<Particle>& particles() const { return particles_; }

    // Plays on start when playOnAwake is set and no play or stop came first (scenes set fields
    // after adding the component).
    void start() override;
    void update() override;
    Bounds worldBounds() const override;
    bool alwaysVisible() const override { return particles_.empty(); }
    void collect(const RenderView& view, std::vector<DrawItem>& out) override;

    // One step of the simulation (the frame's update calls it with the frame time).
    void step(float dt);

private:
    float random01();
    void spawn(int count);
    std::vector<ParticleSystem*> family(bool withChildren);

    std::vector<Particle> particles_;
    std::shared_ptr<Mesh> mesh_;
    bool playing_ = false;
    bool emitting_ = false;
    bool paused_ = false;
    bool commanded_ = false;
    float time_ = 0.0f;
    float playbackSpeed_ = 1.0f;
    float emitCarry_ = 0.0f;
    std::uint64_t rng_;
};

} // namespace engine
