// Colour blending.
#include "engine/render/Color.h"

#include <algorithm>

namespace engine {

// Blends from a at t = 0 to b at t = 1; LerpUnclamped extrapolates beyond, and Lerp clamps t
// first.
Color Color::LerpUnclamped(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Color Color::Lerp(const Color& a, const Color& b, float t) { return LerpUnclamped(a, b, std::clamp(t, 0.0f, 1.0f)); }

}  // namespace engine
