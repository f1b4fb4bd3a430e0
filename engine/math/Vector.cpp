// Vector and rotation helpers.
#include "engine/math/Vector.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {

// Vector lengths and steps, plus conversions between Euler angles, directions and quaternions.
// Euler and EulerAngles must keep the same Y * X * Z order, because the second reads its angles
// from matrix entries that only that product yields. RotateTowards takes its step from Angle and
// hands the resulting fraction to Slerp.
float Magnitude(const Vector3& v) { return std::sqrt(SqrMagnitude(v)); }

float SqrMagnitude(const Vector3& v) { return v.x * v.x + v.y * v.y + v.z * v.z; }

float Distance(const Vector3& a, const Vector3& b) { return Magnitude(a - b); }

Vector3 Normalized(const Vector3& v) {
    const float length = Magnitude(v);
    if (length <= 1e-5f) return vec3::zero;
    return v / length;
}

Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta) {
    const Vector3 delta = target - current;
    const float distance = Magnitude(delta);
    // The zero test matters when maxDistanceDelta is negative: without it, equal points would
    // divide by zero.
    if (distance <= maxDistanceDelta || distance == 0.0f) return target;
    return current + delta / distance * maxDistanceDelta;
}

Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
    t = Mathf::Clamp01(t);
    return a + (b - a) * t;
}

Quaternion Euler(float x, float y, float z) {
    const Quaternion qx = glm::angleAxis(glm::radians(x), vec3::right);
    const Quaternion qy = glm::angleAxis(glm::radians(y), vec3::up);
    const Quaternion qz = glm::angleAxis(glm::radians(z), vec3::forward);
    // The rightmost factor acts first, so changing this order also breaks EulerAngles.
    return qy * qx * qz;
}

namespace {
float WrapDegrees(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0.0f) wrapped += 360.0f;
    // A tiny negative remainder plus 360 can round to exactly 360, which must become 0.
    if (wrapped >= 360.0f) wrapped -= 360.0f;
    return wrapped;
}
}  // namespace

Vector3 EulerAngles(const Quaternion& q) {
    // R = Ry * Rx * Rz; glm matrices are indexed [column][row].
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // This entry equals -sin(x); the clamp keeps rounding error from making asin return NaN.
    const float sinX = std::clamp(-m[2][1], -1.0f, 1.0f);
    const float x = std::asin(sinX);
    float y = 0.0f;
    float z = 0.0f;
    if (std::abs(sinX) < 0.9999f) {
        // Both arguments carry the same cos(x) factor, which cancels while it is clearly above
        // zero.
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Near x = ±90 degrees, Y and Z turn about the same axis, so z stays 0 and y takes the
        // whole turn.
        y = std::atan2(-m[0][2], m[0][0]);
    }
    return {WrapDegrees(glm::degrees(x)), WrapDegrees(glm::degrees(y)), WrapDegrees(glm::degrees(z))};
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
    const Vector3 z = Normalized(forward);
    if (z == vec3::zero) return kIdentityRotation;
    Vector3 x = glm::cross(up, z);
    if (SqrMagnitude(x) < 1e-10f) {
        // forward is parallel to up: any perpendicular axis will do.
        x = glm::cross(std::abs(z.y) < 0.9f ? vec3::up : vec3::forward, z);
    }
    x = Normalized(x);
    // Crossing two perpendicular unit vectors gives a third, so the matrix is a pure rotation, as
    // quat_cast needs.
    const Vector3 y = glm::cross(z, x);
    return glm::normalize(glm::quat_cast(glm::mat3(x, y, z)));
}

Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return glm::normalize(glm::slerp(a, b, Mathf::Clamp01(t)));
}

float Angle(const Quaternion& a, const Quaternion& b) {
    // q and -q are the same rotation, hence the absolute value.
    const float d = std::min(std::abs(glm::dot(a, b)), 1.0f);
    // Rotations closer than roughly 0.16 degrees count as equal, so RotateTowards snaps to its
    // goal there.
    return d > 1.0f - 1e-6f ? 0.0f : glm::degrees(std::acos(d) * 2.0f);
}

Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta) {
    const float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    // With 90 degrees left and a limit of 30, t is 1/3.
    return Slerp(from, to, std::min(1.0f, maxDegreesDelta / angle));
}

}  // namespace engine
