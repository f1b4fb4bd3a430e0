// Scalar helpers for game arithmetic in single precision.
#pragma once

#include <cstdint>

namespace engine::Mathf {

inline constexpr float PI = 3.14159265358979f;
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 180.0f / PI;
inline constexpr float Epsilon = 1.401298e-45f;

float Clamp(float value, float min, float max);
int Clamp(int value, int min, int max);
float Clamp01(float value);
// a + (b - a) * t with t clamped to [0, 1].
float Lerp(float a, float b, float t);
float InverseLerp(float a, float b, float value);
float MoveTowards(float current, float target, float maxDelta);
// Whether two floats are equal within a small relative tolerance.
bool Approximately(float a, float b);
// Rounds to the nearest whole number; halves go to the even neighbour (2.5 -> 2, 3.5 -> 4).
float Round(float value);
int RoundToInt(float value);
int FloorToInt(float value);
int CeilToInt(float value);
// value wrapped into [0, length).
float Repeat(float value, float length);
float PingPong(float value, float length);
// 1 for zero and positive values, -1 for negative ones.
float Sign(float value);

}  // namespace engine::Mathf
