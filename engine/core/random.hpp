#pragma once

#include <cstdint>

#include <glm/vec3.hpp>

namespace engine {

// The one seedable random service. Same seed, same sequence, on every machine (no std
// distributions, whose output differs between standard libraries).
class Random {
public:
    static void seed(std::uint64_t seed);
    // Seeds from the system's entropy: the program does this once at start-up so that every
    // run differs. Tests and reproducible runs call seed() afterwards.
    static void seedFromEntropy();
    // Uniform integer in [low, high); returns low when high <= low.
    static int range(int low, int high);
    // Uniform float in [low, high].
    static float range(float low, float high);
    // Uniform float in [0, 1].
    static float value();
    static glm::vec3 insideUnitSphere();
    // Raw 64 random bits.
    static std::uint64_t next();
};

} // namespace engine
