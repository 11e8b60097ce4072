/*
 * Implements the scalar, vector and quaternion arithmetic behind Mathf, Vec3 and Quat on top of
 * glm. The functions keep no state; the smoothDamp pair hands its velocity back to the caller, who
 * must pass it in again on the next call. The vector and quaternion code builds on the scalar
 * clamps and interpolations, and guards divisions and acos against zero lengths and rounding.
 * Public angles are in degrees, except the step of Vec3::rotateTowards, which is in radians.
 * Quat::euler and the two toEuler functions share one axis order and must change together.
 */
#include "engine/core/maths.hpp"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/mat3x3.hpp>

namespace engine {

float Mathf::clamp(float value, float min, float max) { return value < min ? min : (value > max ? max : value); }
int Mathf::clamp(int value, int min, int max) { return value < min ? min : (value > max ? max : value); }
float Mathf::clamp01(float value) { return clamp(value, 0.0f, 1.0f); }
float Mathf::lerp(float a, float b, float t) { return a + (b - a) * clamp01(t); }
float Mathf::lerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }

float Mathf::inverseLerp(float a, float b, float value) {
    // An empty range would divide by zero. A reversed one works: a = 10, b = 0, value = 4 gives -6
    // / -10 = 0.6.
    if (a == b) return 0.0f;
    return clamp01((value - a) / (b - a));
}

float Mathf::moveTowards(float current, float target, float maxDelta) {
    // Landing exactly on target stops the value from jittering around it. A negative maxDelta
    // fails this test and moves away from target.
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + sign(target - current) * maxDelta;
}

float Mathf::smoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                        float deltaTime) {
    // The floor keeps omega finite when smoothTime is zero or negative.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // A rational approximation of e^-x, which stays between 0 and 1 for any x >= 0, so a long time
    // step decays instead of blowing up.
    const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    const float originalTo = target;
    // Speed is capped by limiting the distance the spring sees; target is then moved to match,
    // which is why the real one is kept in originalTo. An infinite maxSpeed leaves the distance as
    // it is.
    const float maxChange = maxSpeed * smoothTime;
    change = clamp(change, -maxChange, maxChange);
    target = current - change;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * exp;
    float output = target + (change + temp) * exp;
    // Never overshoot.
    if ((originalTo - current > 0.0f) == (output > originalTo)) {
        // Reached when output has passed the real target, or when current already equals it and
        // output is not above. Output then equals originalTo, so velocity becomes zero and the
        // next call starts from rest.
        output = originalTo;
        velocity = deltaTime > 0.0f ? (output - originalTo) / deltaTime : 0.0f;
    }
    return output;
}

float Mathf::smoothStep(float from, float to, float t) {
    t = clamp01(t);
    // The cubic 3t^2 - 2t^3 has zero slope at both ends: t = 0.25 becomes 0.15625.
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}

float Mathf::repeat(float t, float length) {
    if (length == 0.0f) return 0.0f;
    // Floor, unlike fmod, wraps negatives upwards: repeat(-30, 360) = -30 + 360 = 330. The clamp
    // absorbs rounding, and a tiny negative t can still return length itself.
    return clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float Mathf::pingPong(float t, float length) {
    // A triangle wave with a period of twice length: for length 3, t = 4 gives 3 - |4 - 3| = 2.
    t = repeat(t, length * 2.0f);
    return length - std::fabs(t - length);
}

float Mathf::deltaAngle(float current, float target) {
    // From 350 to 10 the raw difference of -340 wraps to 20; from 10 to 350 it is 340, which
    // becomes -20.
    float delta = repeat(target - current, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

float Mathf::lerpAngle(float a, float b, float t) {
    float delta = repeat(b - a, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    // The result is not wrapped: halfway from 350 to 10 is 360, not 0.
    return a + delta * clamp01(t);
}

float Mathf::moveTowardsAngle(float current, float target, float maxDelta) {
    const float delta = deltaAngle(current, target);
    if (-maxDelta < delta && delta < maxDelta) return target;
    // Aiming at current + delta rather than target takes the short way round. The result may leave
    // [0, 360): 350 towards 10 by 15 gives 365.
    return moveTowards(current, current + delta, maxDelta);
}

float Mathf::sign(float value) { return value >= 0.0f ? 1.0f : -1.0f; }

bool Mathf::approximately(float a, float b) {
    // The tolerance is relative for large values and has a floor of about 9.5e-7, without which
    // numbers near zero would hardly ever match.
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1.1920929e-07f * 8.0f);
}

namespace {

// Ken Perlin's reference permutation.
constexpr unsigned char kPermutation[256] = {
    151, 160, 137, 91,  90,  15,  131, 13,  201, 95,  96,  53,  194, 233, 7,   225, 140, 36,  103, 30,  69,  142,
    8,   99,  37,  240, 21,  10,  23,  190, 6,   148, 247, 120, 234, 75,  0,   26,  197, 62,  94,  252, 219, 203,
    117, 35,  11,  32,  57,  177, 33,  88,  237, 149, 56,  87,  174, 20,  125, 136, 171, 168, 68,  175, 74,  165,
    71,  134, 139, 48,  27,  166, 77,  146, 158, 231, 83,  111, 229, 122, 60,  211, 133, 230, 220, 105, 92,  41,
    55,  46,  245, 40,  244, 102, 143, 54,  65,  25,  63,  161, 1,   216, 80,  73,  209, 76,  132, 187, 208, 89,
    18,  169, 200, 196, 135, 130, 116, 188, 159, 86,  164, 100, 109, 198, 173, 186, 3,   64,  52,  217, 226, 250,
    124, 123, 5,   202, 38,  147, 118, 126, 255, 82,  85,  212, 207, 206, 59,  227, 47,  16,  58,  17,  182, 189,
    28,  42,  223, 183, 170, 213, 119, 248, 152, 2,   44,  154, 163, 70,  221, 153, 101, 155, 167, 43,  172, 9,
    129, 22,  39,  253, 19,  98,  108, 110, 79,  113, 224, 232, 178, 185, 112, 104, 218, 246, 97,  228, 251, 34,
    242, 193, 238, 210, 144, 12,  191, 179, 162, 241, 81,  51,  145, 235, 249, 14,  239, 107, 49,  192, 214, 31,
    181, 199, 106, 157, 184, 84,  204, 176, 115, 121, 50,  45,  127, 4,   150, 254, 138, 236, 205, 93,  222, 114,
    67,  29,  24,  72,  243, 141, 128, 195, 78,  66,  215, 61,  156, 180};

// The mask makes the table cyclic, so sums of a hash and a coordinate beyond 255 stay in bounds
// and index 256 reads entry 0.
int perm(int i) { return kPermutation[i & 255]; }
// First and second derivatives are zero at t = 0 and t = 1, so neighbouring noise cells join
// without visible creases.
float fade(float t) { return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f); }

// Dot product of the offset (x, y) with one of eight directions, four diagonal and four along the
// axes, picked by the low three bits of hash.
float grad(int hash, float x, float y) {
    switch (hash & 7) {
    case 0: return x + y;
    case 1: return -x + y;
    case 2: return x - y;
    case 3: return -x - y;
    case 4: return x;
    case 5: return -x;
    case 6: return y;
    default: return -y;
    }
}

} // namespace

float Mathf::perlinNoise(float x, float y) {
    const float fx = std::floor(x), fy = std::floor(y);
    // Floor plus the mask handles negatives: x = -0.25 lies in cell 255 at offset 0.75. The
    // pattern repeats every 256 units on each axis.
    const int xi = static_cast<int>(fx) & 255, yi = static_cast<int>(fy) & 255;
    const float xf = x - fx, yf = y - fy;
    const float u = fade(xf), v = fade(yf);
    // Each corner is hashed from its own lattice coordinates, so adjacent cells agree on the
    // corners they share and the noise stays continuous. At whole coordinates the one weighted
    // gradient is zero, hence the result is 0.5.
    const int aa = perm(perm(xi) + yi), ab = perm(perm(xi) + yi + 1);
    const int ba = perm(perm(xi + 1) + yi), bb = perm(perm(xi + 1) + yi + 1);
    const float x1 = lerpUnclamped(grad(aa, xf, yf), grad(ba, xf - 1.0f, yf), u);
    const float x2 = lerpUnclamped(grad(ab, xf, yf - 1.0f), grad(bb, xf - 1.0f, yf - 1.0f), u);
    // The gradient sum lies in [-2, 2] in theory and about [-1, 1] in practice.
    return clamp01((lerpUnclamped(x1, x2, v) + 1.0f) * 0.5f);
}

glm::vec3 Vec3::lerp(const glm::vec3& a, const glm::vec3& b, float t) { return a + (b - a) * Mathf::clamp01(t); }
glm::vec3 Vec3::lerpUnclamped(const glm::vec3& a, const glm::vec3& b, float t) { return a + (b - a) * t; }

glm::vec3 Vec3::slerp(const glm::vec3& a, const glm::vec3& b, float t) {
    t = Mathf::clamp01(t);
    const float la = magnitude(a), lb = magnitude(b);
    // A vector this short has no usable direction, so the points are blended in a straight line.
    if (la < 1e-6f || lb < 1e-6f) return lerp(a, b, t);
    const glm::vec3 da = a / la, db = b / lb;
    const float cosine = std::clamp(glm::dot(da, db), -1.0f, 1.0f);
    const float theta = std::acos(cosine);
    const float length = Mathf::lerpUnclamped(la, lb, t);
    // Nearly parallel directions give a cross product too short to serve as an axis, and a
    // straight blend is as good at this angle.
    if (theta < 1e-5f) return normalized(lerpUnclamped(da, db, t)) * length;
    // Theta is at least 1e-5 here, so a vanishing cross product can only mean opposite directions.
    glm::vec3 axis = glm::cross(da, db);
    if (sqrMagnitude(axis) < 1e-12f) {
        // Opposite directions: turn about any axis square to a.
        axis = glm::cross(da, std::fabs(da.x) < 0.9f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0));
    }
    const glm::quat q = glm::angleAxis(theta * t, glm::normalize(axis));
    return (q * da) * length;
}

glm::vec3 Vec3::moveTowards(const glm::vec3& current, const glm::vec3& target, float maxDistanceDelta) {
    const glm::vec3 delta = target - current;
    const float distance = magnitude(delta);
    // The zero test matters when maxDistanceDelta is negative: the first test then fails and the
    // division below would be by zero.
    if (distance <= maxDistanceDelta || distance == 0.0f) return target;
    return current + delta / distance * maxDistanceDelta;
}

glm::vec3 Vec3::rotateTowards(const glm::vec3& current, const glm::vec3& target, float maxRadiansDelta,
                              float maxMagnitudeDelta) {
    const float lc = magnitude(current), lt = magnitude(target);
    if (lc < 1e-6f || lt < 1e-6f) return moveTowards(current, target, maxMagnitudeDelta);
    const glm::vec3 dc = current / lc, dt = target / lt;
    const float theta = std::acos(std::clamp(glm::dot(dc, dt), -1.0f, 1.0f));
    // Length and direction advance separately, so the direction may arrive while the length is
    // still on its way.
    const float length = Mathf::moveTowards(lc, lt, maxMagnitudeDelta);
    if (theta <= maxRadiansDelta || theta < 1e-6f) return dt * length;
    glm::vec3 axis = glm::cross(dc, dt);
    // Opposite directions define no plane to turn in, so any axis square to dc will do. The 0.9
    // test avoids crossing dc with an axis nearly parallel to it.
    if (sqrMagnitude(axis) < 1e-12f) axis = glm::cross(dc, std::fabs(dc.x) < 0.9f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0));
    return (glm::angleAxis(maxRadiansDelta, glm::normalize(axis)) * dc) * length;
}

glm::vec3 Vec3::smoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity, float smoothTime,
                           float maxSpeed, float deltaTime) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    glm::vec3 change = current - target;
    const glm::vec3 originalTo = target;
    // Clamping the length rather than each component keeps the direction of travel.
    change = clampMagnitude(change, maxSpeed * smoothTime);
    const glm::vec3 adjustedTarget = current - change;
    const glm::vec3 temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * exp;
    glm::vec3 output = adjustedTarget + (change + temp) * exp;
    // A positive dot product means output lies beyond the target along the direction of travel.
    if (glm::dot(originalTo - current, output - originalTo) > 0.0f) {
        output = originalTo;
        velocity = deltaTime > 0.0f ? (output - originalTo) / deltaTime : glm::vec3(0.0f);
    }
    return output;
}

float Vec3::distance(const glm::vec3& a, const glm::vec3& b) { return magnitude(a - b); }

float Vec3::angle(const glm::vec3& from, const glm::vec3& to) {
    const float denominator = std::sqrt(sqrMagnitude(from) * sqrMagnitude(to));
    if (denominator < 1e-15f) return 0.0f;
    // Rounding can push the cosine of parallel vectors just past 1, where acos returns NaN, hence
    // the clamp.
    return std::acos(std::clamp(glm::dot(from, to) / denominator, -1.0f, 1.0f)) * Mathf::Rad2Deg;
}

float Vec3::signedAngle(const glm::vec3& from, const glm::vec3& to, const glm::vec3& axis) {
    const float unsignedAngle = angle(from, to);
    const glm::vec3 c = glm::cross(from, to);
    // Positive when the turn is counterclockwise seen with axis pointing at the viewer: x to y is
    // 90 about +z and -90 about -z. A zero dot product counts as positive.
    return glm::dot(axis, c) < 0.0f ? -unsignedAngle : unsignedAngle;
}

glm::vec3 Vec3::project(const glm::vec3& v, const glm::vec3& onNormal) {
    const float sq = sqrMagnitude(onNormal);
    if (sq < 1e-12f) return glm::vec3(0.0f);
    // Dividing by the squared length means onNormal need not be a unit vector: (3, 4, 0) on (2, 0,
    // 0) is 6 / 4 = 1.5 times it, (3, 0, 0).
    return onNormal * (glm::dot(v, onNormal) / sq);
}

glm::vec3 Vec3::projectOnPlane(const glm::vec3& v, const glm::vec3& planeNormal) { return v - project(v, planeNormal); }

glm::vec3 Vec3::clampMagnitude(const glm::vec3& v, float maxLength) {
    const float sq = sqrMagnitude(v);
    // A zero vector never gets here, as 0 cannot exceed a square, so the division is by a positive
    // length.
    if (sq > maxLength * maxLength) return v / std::sqrt(sq) * maxLength;
    return v;
}

glm::quat Quat::euler(const glm::vec3& degrees) {
    const glm::quat qx = glm::angleAxis(degrees.x * Mathf::Deg2Rad, glm::vec3(1, 0, 0));
    const glm::quat qy = glm::angleAxis(degrees.y * Mathf::Deg2Rad, glm::vec3(0, 1, 0));
    const glm::quat qz = glm::angleAxis(degrees.z * Mathf::Deg2Rad, glm::vec3(0, 0, 1));
    return qy * qx * qz;
}

namespace {

// R = Ry * Rx * Rz; glm matrices are m[column][row].
glm::mat3 eulerMatrix(const glm::quat& q) { return glm::mat3_cast(glm::normalize(q)); }
// In this axis order the element equals -sin(x). The clamp keeps asin from returning NaN after
// rounding.
float pitchSine(const glm::mat3& m) { return std::clamp(-m[2][1], -1.0f, 1.0f); }
// Short of straight up or down, roll and yaw are told apart.
bool rollApart(float pitchSine) { return std::fabs(pitchSine) < 0.9999995f; }

float wrapDegrees(float radians) {
    float d = radians * Mathf::Rad2Deg;
    d = Mathf::fmod360(d);
    if (d < 0.0f) d += 360.0f;
    // Adding 360 to a tiny negative angle can round to exactly 360, which must read as 0 to keep
    // the range half open.
    return d >= 360.0f ? 0.0f : d;
}

} // namespace

glm::vec3 Quat::toEuler(const glm::quat& q) {
    const glm::mat3 m = eulerMatrix(q);
    const float sx = pitchSine(m);
    float x = std::asin(sx), y, z;
    if (rollApart(sx)) {
        // Both arguments carry the same factor cos(x), which is positive here and cancels in
        // atan2; the same holds for z below.
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Looking straight up or down, y and z turn about the same line and only their combination
        // survives. Roll is set to 0 and yaw takes it all: euler(90, 50, 20) comes back as about
        // (90, 30, 0).
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    return {wrapDegrees(x), wrapDegrees(y), wrapDegrees(z)};
}

glm::vec2 Quat::toEulerXZ(const glm::quat& q) {
    const glm::mat3 m = eulerMatrix(q);
    const float sx = pitchSine(m);
    // Uses the same helpers and the same threshold as toEuler; a change to the formula in one must
    // be made in the other.
    return {wrapDegrees(std::asin(sx)), wrapDegrees(rollApart(sx) ? std::atan2(m[0][1], m[1][1]) : 0.0f)};
}

glm::quat Quat::lookRotation(const glm::vec3& forward, const glm::vec3& up) {
    const glm::vec3 f = Vec3::normalized(forward);
    if (Vec3::sqrMagnitude(f) == 0.0f) return identity();
    glm::vec3 r = glm::cross(up, f);
    // With up parallel to forward, or zero, no sideways axis exists, so the shortest turn from +z
    // to forward is used and up is ignored.
    if (Vec3::sqrMagnitude(r) < 1e-12f) return fromToRotation(glm::vec3(0, 0, 1), f);
    r = glm::normalize(r);
    // f and r are perpendicular unit vectors, so u has unit length without normalising. The
    // columns r, u, f are where the local x, y and z axes end up.
    const glm::vec3 u = glm::cross(f, r);
    return glm::normalize(glm::quat_cast(glm::mat3(r, u, f)));
}

glm::quat Quat::fromToRotation(const glm::vec3& from, const glm::vec3& to) {
    const glm::vec3 a = Vec3::normalized(from), b = Vec3::normalized(to);
    if (Vec3::sqrMagnitude(a) == 0.0f || Vec3::sqrMagnitude(b) == 0.0f) return identity();
    const float d = glm::dot(a, b);
    if (d > 0.999999f) return identity();
    // For opposite vectors both 1 + d and the cross product below vanish, so a half turn about a
    // perpendicular axis is built instead. If a lies along x, the first cross product vanishes and
    // y is tried.
    if (d < -0.999999f) {
        glm::vec3 axis = glm::cross(glm::vec3(1, 0, 0), a);
        if (Vec3::sqrMagnitude(axis) < 1e-6f) axis = glm::cross(glm::vec3(0, 1, 0), a);
        return glm::angleAxis(Mathf::PI, glm::normalize(axis));
    }
    const glm::vec3 c = glm::cross(a, b);
    // Normalising (1 + cos, cross) yields the half-angle quaternion without trigonometry. For a 90
    // degree turn from x to y, w = 1 and z = 1 become 0.707 each.
    return glm::normalize(glm::quat(1.0f + d, c.x, c.y, c.z));
}

glm::quat Quat::slerp(const glm::quat& a, const glm::quat& b, float t) { return slerpUnclamped(a, b, Mathf::clamp01(t)); }

glm::quat Quat::slerpUnclamped(const glm::quat& a, const glm::quat& b, float t) {
    return glm::normalize(glm::slerp(a, b, t)); // glm takes the shorter arc
}

glm::quat Quat::lerp(const glm::quat& a, const glm::quat& b, float t) {
    t = Mathf::clamp01(t);
    // b and -b are the same rotation; taking the one on a's side blends along the shorter arc and
    // keeps the sum away from zero.
    const glm::quat target = glm::dot(a, b) < 0.0f ? -b : b;
    return glm::normalize(a * (1.0f - t) + target * t);
}

glm::quat Quat::rotateTowards(const glm::quat& from, const glm::quat& to, float maxDegreesDelta) {
    const float total = angle(from, to);
    if (total == 0.0f) return to;
    // Turns the step into a fraction of the whole: 30 of 90 degrees is t = 1/3. The cap at 1
    // prevents going past to, while a negative step turns away from it.
    return slerpUnclamped(from, to, std::min(1.0f, maxDegreesDelta / total));
}

float Quat::angle(const glm::quat& a, const glm::quat& b) {
    // The absolute value treats q and -q as equal, so the result lies in [0, 180].
    const float d = std::min(std::fabs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
    // Differences below about 0.16 degrees count as 0, where acos loses precision; rotateTowards
    // then jumps straight to its target.
    return d > 0.999999f ? 0.0f : std::acos(d) * 2.0f * Mathf::Rad2Deg;
}

} // namespace engine
