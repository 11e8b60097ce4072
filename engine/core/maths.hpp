#pragma once

#include <cmath>
#include <limits>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {

// Scalar helpers with the semantics game code expects: angles in degrees, t clamped to [0, 1]
// unless the name says Unclamped.
struct Mathf {
    static constexpr float PI = 3.14159265358979f;
    static constexpr float Deg2Rad = PI / 180.0f;
    static constexpr float Rad2Deg = 180.0f / PI;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    static float clamp(float value, float min, float max);
    static int clamp(int value, int min, int max);
    static float clamp01(float value);
    static float lerp(float a, float b, float t);
    static float lerpUnclamped(float a, float b, float t);
    static float inverseLerp(float a, float b, float value);
    static float moveTowards(float current, float target, float maxDelta);
    // Critically damped smoothing towards target; velocity is carried between calls.
    static float smoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                            float deltaTime);
    static float smoothStep(float from, float to, float t);
    // Shortest signed difference from current to target, in (-180, 180].
    static float deltaAngle(float current, float target);
    static float lerpAngle(float a, float b, float t);
    static float moveTowardsAngle(float current, float target, float maxDelta);
    static float repeat(float t, float length);
    // std::fmod(degrees, 360.0f) to the bit, without the library call for angles under two turns:
    // within a turn an angle is its own remainder, and within two the remainder is the magnitude
    // less 360, an exact subtraction (the operands are within a factor of 2), with the angle's sign.
    static float fmod360(float degrees) {
        const float magnitude = std::fabs(degrees);
        if (magnitude < 360.0f) return degrees;
        if (magnitude < 720.0f) return std::copysign(magnitude - 360.0f, degrees);
        return std::fmod(degrees, 360.0f);
    }
    // std::atan2 within 2 ulp for x > 0 (a short polynomial, several times cheaper than the
    // library's: the tyres' slip angle, every wheel every step); the library's otherwise.
    static float fastAtan2(float y, float x) {
        if (!(x > 0.0f)) return std::atan2(y, x);
        const float ay = std::fabs(y);
        const bool steep = ay > x;
        const float t = steep ? x / ay : ay / x;
        const float u = t * t;
        float p = 0.00282927928f;
        p = p * u - 0.01598588f;
        p = p * u + 0.042556487f;
        p = p * u - 0.0749281421f;
        p = p * u + 0.106355235f;
        p = p * u - 0.142022595f;
        p = p * u + 0.199924454f;
        p = p * u - 0.333330661f;
        p = p * u + 1.0f;
        const float a = t * p;
        return std::copysign(steep ? PI * 0.5f - a : a, y);
    }
    static float pingPong(float t, float length);
    // 1 for zero and positive values, -1 for negative ones.
    static float sign(float value);
    static bool approximately(float a, float b);
    // Smooth 2D gradient noise in about [0, 1].
    static float perlinNoise(float x, float y);
};

struct Vec3 {
    static glm::vec3 lerp(const glm::vec3& a, const glm::vec3& b, float t);
    static glm::vec3 lerpUnclamped(const glm::vec3& a, const glm::vec3& b, float t);
    // Interpolates direction along the great circle and length linearly.
    static glm::vec3 slerp(const glm::vec3& a, const glm::vec3& b, float t);
    static glm::vec3 moveTowards(const glm::vec3& current, const glm::vec3& target, float maxDistanceDelta);
    static glm::vec3 rotateTowards(const glm::vec3& current, const glm::vec3& target, float maxRadiansDelta,
                                   float maxMagnitudeDelta);
    static glm::vec3 smoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity,
                                float smoothTime, float maxSpeed, float deltaTime);
    // Inline, as the per-step physics and driving code calls these for every wheel and ray.
    static float magnitude(const glm::vec3& v) { return std::sqrt(sqrMagnitude(v)); }
    static float sqrMagnitude(const glm::vec3& v) { return v.x * v.x + v.y * v.y + v.z * v.z; }
    static float distance(const glm::vec3& a, const glm::vec3& b);
    // Zero for vectors too short to normalise.
    static glm::vec3 normalized(const glm::vec3& v) {
        const float m = magnitude(v);
        return m > 1e-5f ? v / m : glm::vec3(0.0f);
    }
    // Unsigned angle in degrees.
    static float angle(const glm::vec3& from, const glm::vec3& to);
    static float signedAngle(const glm::vec3& from, const glm::vec3& to, const glm::vec3& axis);
    static glm::vec3 project(const glm::vec3& v, const glm::vec3& onNormal);
    static glm::vec3 projectOnPlane(const glm::vec3& v, const glm::vec3& planeNormal);
    static glm::vec3 clampMagnitude(const glm::vec3& v, float maxLength);
};

struct Quat {
    static glm::quat identity() { return {1.0f, 0.0f, 0.0f, 0.0f}; }
    // Degrees, applied z first, then x, then y.
    static glm::quat euler(const glm::vec3& degrees);
    static glm::quat euler(float x, float y, float z) { return euler(glm::vec3(x, y, z)); }
    // Degrees in [0, 360), the inverse of euler().
    static glm::vec3 toEuler(const glm::quat& q);
    // toEuler's x and z alone, to the bit, without the work of its y.
    static glm::vec2 toEulerXZ(const glm::quat& q);
    static glm::quat angleAxis(float degrees, const glm::vec3& axis) {
        const glm::vec3 n = Vec3::normalized(axis);
        if (Vec3::sqrMagnitude(n) == 0.0f) return identity();
        return glm::angleAxis(degrees * Mathf::Deg2Rad, n);
    }
    // Rotation whose z axis is forward and whose y axis is as close to up as it can be.
    static glm::quat lookRotation(const glm::vec3& forward, const glm::vec3& up = {0.0f, 1.0f, 0.0f});
    static glm::quat fromToRotation(const glm::vec3& from, const glm::vec3& to);
    static glm::quat slerp(const glm::quat& a, const glm::quat& b, float t);
    static glm::quat slerpUnclamped(const glm::quat& a, const glm::quat& b, float t);
    static glm::quat lerp(const glm::quat& a, const glm::quat& b, float t);
    static glm::quat rotateTowards(const glm::quat& from, const glm::quat& to, float maxDegreesDelta);
    // Angle in degrees between two rotations.
    static float angle(const glm::quat& a, const glm::quat& b);
};

} // namespace engine
