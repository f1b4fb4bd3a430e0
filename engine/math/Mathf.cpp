// Scalar helpers.
#include "engine/math/Mathf.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace engine::Mathf {

// Stateless scalar helpers that lean on one another: the interpolations and Repeat end in a clamp,
// and the three float-to-int conversions round first, then pass through SaturatingInt, which keeps
// the cast in range.
float Clamp(float value, float min, float max) { return value < min ? min : (value > max ? max : value); }

int Clamp(int value, int min, int max) { return value < min ? min : (value > max ? max : value); }

float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }

float InverseLerp(float a, float b, float value) {
    if (a == b) return 0.0f;
    return Clamp01((value - a) / (b - a));
}

float MoveTowards(float current, float target, float maxDelta) {
    // The jump to target prevents overshoot; a negative maxDelta fails this test and moves current
    // away from target.
    if (std::abs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

bool Approximately(float a, float b) {
    // The tiny second term lets 0 equal 0, since the comparison is strict.
    return std::abs(b - a) < std::max(1e-6f * std::max(std::abs(a), std::abs(b)), Epsilon * 8.0f);
}

float Round(float value) { return std::nearbyint(value); }  // default rounding mode: half to even

namespace {
int SaturatingInt(float value) {
    if (std::isnan(value)) return 0;
    // INT_MAX as a float rounds up to 2147483648, so >= catches every value too large to cast,
    // which would be undefined.
    if (value >= static_cast<float>(INT_MAX)) return INT_MAX;
    if (value <= static_cast<float>(INT_MIN)) return INT_MIN;
    return static_cast<int>(value);
}
}  // namespace

int RoundToInt(float value) { return SaturatingInt(Round(value)); }

int FloorToInt(float value) { return SaturatingInt(std::floor(value)); }

int CeilToInt(float value) { return SaturatingInt(std::ceil(value)); }

float Repeat(float value, float length) {
    if (length == 0.0f) return 0.0f;
    // Flooring wraps negatives upwards: Repeat(-1, 3) gives -1 + 3 = 2.
    return Clamp(value - std::floor(value / length) * length, 0.0f, length);
}

float PingPong(float value, float length) {
    // PingPong(4, 3) wraps to 4 within 6, then gives 3 - |4 - 3| = 2.
    value = Repeat(value, length * 2.0f);
    return length - std::abs(value - length);
}

float Sign(float value) { return value >= 0.0f ? 1.0f : -1.0f; }

}  // namespace engine::Mathf
