/*
 * Keeps one generator for the whole process: seeding overwrites its state and next() advances it.
 * The other draws are reductions of next(), so the order and number of calls decide what each
 * caller gets. The integer range and the sphere draw again after a rejected value, so they may use
 * up more of the sequence than one result needs.
 */
#include "engine/core/random.hpp"

#include <sys/random.h>

#include <chrono>
#include <cmath>
#include <exception>
#include <random>

namespace engine {
namespace {

// splitmix64 seeding into xoshiro256**: fast, well distributed, fully specified.
struct Xoshiro {
    std::uint64_t s[4];

    // The added step is odd and the mixing is reversible, so the four words always differ. The
    // state can therefore not be all zero, from which next() would return zero for ever.
    void seed(std::uint64_t seed) {
        for (auto& word : s) {
            seed += 0x9E3779B97F4A7C15ull;
            std::uint64_t z = seed;
            z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
            z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
            word = z ^ (z >> 31);
        }
    }

    // k must stay within 1 to 63: a shift by 64 is undefined.
    static std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

    std::uint64_t next() {
        const std::uint64_t result = rotl(s[1] * 5, 7) * 9;
        // Taken before the xors below change s[1].
        const std::uint64_t t = s[1] << 17;
        s[2] ^= s[0];
        s[3] ^= s[1];
        s[1] ^= s[2];
        s[0] ^= s[3];
        s[2] ^= t;
        s[3] = rotl(s[3], 45);
        return result;
    }
};

Xoshiro& generator() {
    static Xoshiro g = [] {
        Xoshiro x{};
        x.seed(0x5EEDull);
        return x;
    }();
    return g;
}

} // namespace

void Random::seed(std::uint64_t seed) { generator().seed(seed); }

void Random::seedFromEntropy() {
    std::uint64_t seed = 0;
    if (getrandom(&seed, sizeof seed, 0) != static_cast<ssize_t>(sizeof seed)) {
        // No kernel generator (very old kernels, seccomp): the library's device, then the clock,
        // so a run still never repeats the last one's stream.
        try {
            std::random_device device;
            seed = (static_cast<std::uint64_t>(device()) << 32) ^ device();
        } catch (const std::exception&) {
        }
        seed ^= static_cast<std::uint64_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count());
    }
    generator().seed(seed);
}

std::uint64_t Random::next() { return generator().next(); }

int Random::range(int low, int high) {
    if (high <= low) return low;
    // Widened first, as high - low can overflow an int. From -2 to 3 the span is 5, and r % 5
    // gives 0 to 4, so the result is -2 to 2.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(high) - low);
    // Rejection keeps the draw exactly uniform.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    std::uint64_t r;
    do {
        r = next();
    } while (r >= limit);
    return static_cast<int>(low + static_cast<std::int64_t>(r % span));
}

float Random::value() {
    // 24 random bits over [0, 2^24], both ends reachable.
    const std::uint64_t r = next() >> 39; // 25 bits: 0 .. 2^25-1
    const std::uint32_t k = static_cast<std::uint32_t>(r % ((1u << 24) + 1));
    return static_cast<float>(k) / static_cast<float>(1u << 24);
}

float Random::range(float low, float high) { return low + (high - low) * value(); }

glm::vec3 Random::insideUnitSphere() {
    for (;;) {
        // Points in the corners of the cube are drawn again, a little under half of the tries. The
        // braces fix the order of the draws as x, y, z, so a seed gives the same points
        // everywhere.
        glm::vec3 p{range(-1.0f, 1.0f), range(-1.0f, 1.0f), range(-1.0f, 1.0f)};
        if (p.x * p.x + p.y * p.y + p.z * p.z <= 1.0f) return p;
    }
}

} // namespace engine
