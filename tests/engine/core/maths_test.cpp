/*
 * Checks the engine's maths helpers and random numbers against known values, the standard library
 * or properties such as range and smoothness. Where a fast version must equal its model exactly,
 * results are compared as bit patterns; elsewhere a tolerance is used. The random tests share one
 * generator, so they seed it before they rely on its stream.
 */
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include <gtest/gtest.h>

#include "engine/core/maths.hpp"
#include "engine/core/random.hpp"

using namespace engine;

TEST(MathfTest, DeltaAngleIsShortestSigned) {
    struct Case { float from, to, expected; };
    // A half turn reads +180, and one degree more flips the sign: 0 to 181 is -179. Whole turns
    // drop out, so -720 to 90 gives 90.
    const Case cases[] = {{10, 30, 20}, {350, 10, 20}, {10, 350, -20}, {0, 180, 180}, {0, 181, -179}, {-720, 90, 90}};
    for (const auto& c : cases) EXPECT_NEAR(Mathf::deltaAngle(c.from, c.to), c.expected, 1e-4f) << c.from << "->" << c.to;
}

TEST(MathfTest, Fmod360IsTheLibraryRemainderToTheBit) {
    // Both signs of zero, either side of one and two turns, far out, and the values with no remainder.
    const float inf = Mathf::Infinity, nan = std::numeric_limits<float>::quiet_NaN();
    const float values[] = {0.0f, 359.99997f, 360.0f, 360.00003f, 500.25f, 719.99994f, 720.0f, 1000.5f, 1e9f, 1e-30f,
                            std::nextafter(360.0f, 0.0f), std::nextafter(720.0f, 0.0f), 12345.678f, inf};
    for (const float v : values)
        for (const float x : {v, -v}) {
            // Bits, because == takes 0.0 and -0.0 as equal and would fail on the NaN that infinity
            // gives.
            EXPECT_EQ(std::bit_cast<std::uint32_t>(Mathf::fmod360(x)), std::bit_cast<std::uint32_t>(std::fmod(x, 360.0f))) << x;
        }
    EXPECT_TRUE(std::isnan(Mathf::fmod360(nan)));
}

TEST(MathfTest, FastAtan2IsWithinTwoUlpOfTheLibrarys) {
    // Neighbouring floats of one sign have neighbouring bit patterns, so their difference counts
    // the floats between them. Across the sign that fails: the two zeros count as 0 apart, other
    // pairs as far too many.
    auto ulps = [](float a, float b) {
        const auto ia = std::bit_cast<std::int32_t>(a), ib = std::bit_cast<std::int32_t>(b);
        return (ia < 0) != (ib < 0) ? (a == b ? 0 : 1 << 30) : std::abs(ia - ib);
    };
    // Slip-like ratios across every octant boundary, tiny and huge ones included.
    const float xs[] = {0.5f, 1.0f, 3.7f, 42.0f, 1e-20f, 1e20f};
    for (float x : xs)
        for (int k = -4000; k <= 4000; ++k) {
            // k * 0.004 runs from -16 to 16, so sinh packs the ratios tightly around zero and
            // stretches them to about 4.4 million either way.
            const float y = x * std::sinh(static_cast<float>(k) * 0.004f);
            EXPECT_LE(ulps(Mathf::fastAtan2(y, x), std::atan2(y, x)), 2) << y << " / " << x;
        }
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(std::bit_cast<std::uint32_t>(Mathf::fastAtan2(-0.0f, 2.0f)), std::bit_cast<std::uint32_t>(-0.0f));
    EXPECT_EQ(std::bit_cast<std::uint32_t>(Mathf::fastAtan2(0.0f, 2.0f)), 0u);
    EXPECT_LE(ulps(Mathf::fastAtan2(inf, 1.0f), std::atan2(inf, 1.0f)), 1);
    EXPECT_LE(ulps(Mathf::fastAtan2(-inf, 1.0f), std::atan2(-inf, 1.0f)), 1);
    EXPECT_TRUE(std::isnan(Mathf::fastAtan2(nan, 1.0f)));
    // No positive x: the library's own answer.
    for (float x : {0.0f, -0.0f, -1.0f, -inf, nan})
        for (float y : {1.0f, -1.0f, 0.0f})
            EXPECT_EQ(std::bit_cast<std::uint32_t>(Mathf::fastAtan2(y, x)), std::bit_cast<std::uint32_t>(std::atan2(y, x)));
}

TEST(MathfTest, LerpClampsAndInverseLerpRecoversT) {
    EXPECT_FLOAT_EQ(Mathf::lerp(2, 4, 0.5f), 3);
    EXPECT_FLOAT_EQ(Mathf::lerp(2, 4, 3.0f), 4);
    EXPECT_FLOAT_EQ(Mathf::lerpUnclamped(2, 4, 2.0f), 6);
    EXPECT_FLOAT_EQ(Mathf::inverseLerp(2, 4, 3), 0.5f);
    // Equal ends would mean a division by zero; the result is 0 instead.
    EXPECT_FLOAT_EQ(Mathf::inverseLerp(2, 2, 3), 0);
    // The short way from 350 to 10 is +20, half of it is 10, and the sum is not wrapped back to 0.
    EXPECT_FLOAT_EQ(Mathf::lerpAngle(350, 10, 0.5f), 360);
}

TEST(MathfTest, SmoothDampApproachesWithoutOvershoot) {
    float value = 0, velocity = 0;
    float previous = 0;
    for (int i = 0; i < 200; ++i) {
        // velocity is passed by reference and carries the motion from call to call, so it has to
        // be kept with the value and reset with it, as below.
        value = Mathf::smoothDamp(value, 10, velocity, 0.3f, Mathf::Infinity, 0.02f);
        EXPECT_LE(value, 10.0f);
        EXPECT_GE(value, previous);
        previous = value;
    }
    EXPECT_NEAR(value, 10.0f, 1e-3f);
    // A speed limit holds the pace.
    value = 0;
    velocity = 0;
    value = Mathf::smoothDamp(value, 100, velocity, 1.0f, 5.0f, 0.1f);
    // At most 5 a second for 0.1 s is 0.5, however far the target.
    EXPECT_LE(value, 0.5f + 1e-4f);
}

TEST(MathfTest, PerlinNoiseIsSmoothAndInRange) {
    float previous = Mathf::perlinNoise(0.1f, 0.2f);
    for (int i = 1; i < 1000; ++i) {
        const float n = Mathf::perlinNoise(0.1f + i * 0.01f, 0.2f);
        EXPECT_GE(n, 0.0f);
        EXPECT_LE(n, 1.0f);
        // Samples lie 0.01 apart, so a jump at a cell border would show as a large difference.
        EXPECT_LT(std::fabs(n - previous), 0.05f);
        previous = n;
    }
    EXPECT_NE(Mathf::perlinNoise(1.5f, 2.5f), Mathf::perlinNoise(7.25f, 3.75f));
}

TEST(QuatTest, EulerAppliesZThenXThenYAndRoundTrips) {
    // Yaw 90 turns forward (z) to the right (x) in a left-handed frame.
    const glm::vec3 f = Quat::euler(0, 90, 0) * glm::vec3(0, 0, 1);
    EXPECT_NEAR(f.x, 1, 1e-6f);
    EXPECT_NEAR(f.z, 0, 1e-6f);
    // Positive pitch tips the nose down.
    EXPECT_LT((Quat::euler(30, 0, 0) * glm::vec3(0, 0, 1)).y, 0.0f);
    const glm::vec3 angles[] = {{10, 20, 30}, {350, 100, 5}, {45, 270, 180}, {0, 0, 0}};
    for (const auto& a : angles) {
        const glm::vec3 back = Quat::toEuler(Quat::euler(a));
        // Compares the rotations, not the angles, since different triples can describe the same
        // turn.
        EXPECT_LT(Quat::angle(Quat::euler(back), Quat::euler(a)), 1e-2f) << a.x << "," << a.y << "," << a.z;
    }
    const glm::vec3 e = Quat::toEuler(Quat::euler(10, 20, 30));
    EXPECT_NEAR(e.x, 10, 1e-3f);
    EXPECT_NEAR(e.y, 20, 1e-3f);
    EXPECT_NEAR(e.z, 30, 1e-3f);
}

TEST(QuatTest, EulerXZIsToEulersXAndZToTheBit) {
    // Pitch 90 and 270 are the straight up and down poses, where z reads 0.
    const glm::vec3 angles[] = {{10, 20, 30}, {350, 100, 5}, {45, 270, 180}, {0, 0, 0}, {90, 30, 40}, {270, 200, 10}, {359.9f, 0, 359.9f}};
    for (const auto& a : angles) {
        // Also a quaternion off unit length, as a run of turns leaves one.
        for (const glm::quat& q : {Quat::euler(a), Quat::euler(a) * 1.0001f}) {
            const glm::vec3 e = Quat::toEuler(q);
            const glm::vec2 xz = Quat::toEulerXZ(q);
            EXPECT_EQ(std::bit_cast<std::uint32_t>(xz.x), std::bit_cast<std::uint32_t>(e.x)) << a.x << "," << a.y << "," << a.z;
            // The two-component result holds z in its y.
            EXPECT_EQ(std::bit_cast<std::uint32_t>(xz.y), std::bit_cast<std::uint32_t>(e.z)) << a.x << "," << a.y << "," << a.z;
        }
    }
}

TEST(QuatTest, LookRotationAndRotateTowards) {
    const glm::quat q = Quat::lookRotation(glm::vec3(1, 0, 1));
    const glm::vec3 f = q * glm::vec3(0, 0, 1);
    // The direction passed in has length √2; the rotated forward has length 1, so its x is 0.7071.
    EXPECT_NEAR(f.x, std::sqrt(0.5f), 1e-5f);
    EXPECT_NEAR((q * glm::vec3(0, 1, 0)).y, 1, 1e-5f);
    EXPECT_NEAR(Quat::toEuler(q).y, 45, 1e-3f);
    // Straight up still gives a valid rotation.
    EXPECT_NEAR((Quat::lookRotation(glm::vec3(0, 1, 0)) * glm::vec3(0, 0, 1)).y, 1, 1e-5f);

    const glm::quat step = Quat::rotateTowards(Quat::identity(), Quat::euler(0, 90, 0), 30);
    EXPECT_NEAR(Quat::angle(Quat::identity(), step), 30, 1e-2f);
    // The target is only 20 degrees away, less than the 30 allowed, so the turn stops there and
    // does not overshoot.
    EXPECT_NEAR(Quat::angle(Quat::rotateTowards(Quat::identity(), Quat::euler(0, 20, 0), 30), Quat::euler(0, 20, 0)), 0, 1e-2f);
}

TEST(Vec3Test, SlerpKeepsDirectionOnTheArc) {
    const glm::vec3 mid = Vec3::slerp(glm::vec3(2, 0, 0), glm::vec3(0, 0, 4), 0.5f);
    // Length and direction are blended separately: 2 and 4 give 3, at half of the right angle. A
    // straight lerp would give (1, 0, 2), about 2.24 long.
    EXPECT_NEAR(Vec3::magnitude(mid), 3, 1e-4f);
    EXPECT_NEAR(Vec3::angle(mid, glm::vec3(1, 0, 0)), 45, 1e-2f);
    EXPECT_NEAR(Vec3::signedAngle(glm::vec3(0, 0, 1), glm::vec3(1, 0, 0), glm::vec3(0, 1, 0)), 90, 1e-3f);
}

TEST(RandomTest, SameSeedSameSequenceAndRangesHold) {
    Random::seed(7);
    std::vector<int> first;
    for (int i = 0; i < 50; ++i) first.push_back(Random::range(2, 7));
    Random::seed(7);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(Random::range(2, 7), first[static_cast<std::size_t>(i)]);
    // Indexed by the value itself, so the two asserts on v must come before the write: the highest
    // value is 6, as the upper bound is left out for ints.
    bool seen[7] = {};
    for (int i = 0; i < 2000; ++i) {
        const int v = Random::range(2, 7);
        ASSERT_GE(v, 2);
        ASSERT_LT(v, 7);
        seen[v] = true;
        const float f = Random::range(-1.5f, 2.5f);
        ASSERT_GE(f, -1.5f);
        ASSERT_LE(f, 2.5f);
        ASSERT_LE(Vec3::magnitude(Random::insideUnitSphere()), 1.0f);
    }
    for (int v = 2; v < 7; ++v) EXPECT_TRUE(seen[v]) << v;
    // An empty range returns its bound.
    EXPECT_EQ(Random::range(5, 5), 5);
}

TEST(RandomTest, EntropySeedsGiveDifferentStreamsAndAFixedSeedStillRepeats) {
    Random::seed(7);
    const std::uint64_t fixed = Random::next();
    Random::seedFromEntropy();
    const std::uint64_t a[2] = {Random::next(), Random::next()};
    Random::seedFromEntropy();
    const std::uint64_t b[2] = {Random::next(), Random::next()};
    // Two draws are compared per seeding, so one equal value by chance does not fail the test.
    EXPECT_FALSE(a[0] == b[0] && a[1] == b[1]);
    // A reproducible run seeds after start-up and gets the same stream as ever.
    Random::seed(7);
    EXPECT_EQ(Random::next(), fixed);
}
