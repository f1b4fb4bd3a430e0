// The easing curves.
#include "engine/tween/Ease.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Turns a tween's progress into an eased share: the inputs are bounded first, then the switch
// evaluates one formula. The Flash cases go through Flashes, which cuts progress into legs and
// applies a quadratic curve to each. Nothing is stored between calls.
constexpr float kPi = 3.14159265358979f;
constexpr float kBack = 1.70158f;

float InQuad(float t) { return t * t; }
float OutQuad(float t) { return 1.0f - (1.0f - t) * (1.0f - t); }
float InOutQuad(float t) { return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t); }

// n legs of equal time, alternately out and back, each eased by `leg`.
template <class Leg>
float Flashes(float t, int flashes, Leg leg) {
    if (flashes <= 1) return leg(t);
    const float scaled = t * static_cast<float>(flashes);
    // Without the min, t = 1 with 4 flashes would open a fifth leg; it stays in leg 3, where
    // leg(1) = 1 turns into 0.
    const int index = std::min(static_cast<int>(scaled), flashes - 1);
    const float v = leg(scaled - static_cast<float>(index));
    // Odd legs run backwards: t = 0.625 with 2 flashes and InQuad gives index 1, v = 0.0625 and a
    // result of 0.9375.
    return index % 2 == 0 ? v : 1.0f - v;
}

}  // namespace

float EaseValue(Ease ease, float t, int flashes) {
    // clamp lets NaN through, and casting NaN to int in Flashes is undefined.
    t = std::isnan(t) ? 0.0f : std::clamp(t, 0.0f, 1.0f);
    flashes = std::clamp(flashes, 0, 1000);
    const float u = 1.0f - t;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InQuad: return InQuad(t);
        case Ease::OutQuad: return OutQuad(t);
        case Ease::InOutQuad: return InOutQuad(t);
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: return 1.0f - u * u * u;
        case Ease::InOutCubic: return t < 0.5f ? 4.0f * t * t * t : 1.0f - 4.0f * u * u * u;
        case Ease::InSine: return 1.0f - std::cos(t * kPi * 0.5f);
        case Ease::OutSine: return std::sin(t * kPi * 0.5f);
        case Ease::InOutSine: return 0.5f * (1.0f - std::cos(t * kPi));
        case Ease::InBack: return t * t * ((kBack + 1.0f) * t - kBack);
        // Equals 1 - InBack(1 - t), so it overshoots past the end: about 1.088 at t = 0.5.
        case Ease::OutBack: return 1.0f - u * u * ((kBack + 1.0f) * u - kBack);
        case Ease::InFlash: return Flashes(t, flashes, InQuad);
        case Ease::OutFlash: return Flashes(t, flashes, OutQuad);
        case Ease::InOutFlash: return Flashes(t, flashes, InOutQuad);
    }
    return t;
}

}  // namespace engine
