// Keyframe curves: sorted keys and cubic Hermite evaluation between them.
#include "engine/anim/AnimationCurve.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/core/Log.h"

namespace engine {

namespace {

// The Hermite piece between two keys at a fraction s of the way [0, 1].
float HermitePiece(const Keyframe& a, const Keyframe& b, float s) {
    const float span = b.time - a.time;
    // Tested before the arithmetic because an infinite tangent times a zero weight would give NaN.
    // The step lasts until the time of b, where Evaluate moves on to the next piece or the last
    // key.
    if (std::isinf(a.outTangent) || std::isinf(b.inTangent)) return a.value;
    const float s2 = s * s;
    const float s3 = s2 * s;
    // At s = 0 only h00 is 1 and the rest are 0; at s = 1 only h01 is 1, so the piece meets both
    // keys. With flat tangents from 0 to 1, s = 0.25 gives h01 = 0.15625, the slow start of an
    // ease.
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    // Tangents are slopes per unit of time while s runs from 0 to 1, so span converts them.
    return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

}  // namespace

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys) {
    keys_.reserve(keys.size());
    for (const Keyframe& key : keys) AddKey(key);
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    if (t0 == t1) return AnimationCurve{Keyframe{t0, v1, 0.0f, 0.0f}};
    // The tangents differ by side, so the ends must be in time order before they are assigned.
    // From (2, 10) to (0, 4) the keys become (0, 4) and (2, 10) with slope 3.
    if (t1 < t0) {
        std::swap(t0, t1);
        std::swap(v0, v1);
    }
    const float slope = (v1 - v0) / (t1 - t0);
    return AnimationCurve{Keyframe{t0, v0, 0.0f, slope}, Keyframe{t1, v1, slope, 0.0f}};
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    if (t0 == t1) return AnimationCurve{Keyframe{t0, v1, 0.0f, 0.0f}};
    // No swap is needed for t1 < t0: the tangents are all zero and the constructor sorts the keys.
    return AnimationCurve{Keyframe{t0, v0, 0.0f, 0.0f}, Keyframe{t1, v1, 0.0f, 0.0f}};
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
    if (t0 == t1) return AnimationCurve{Keyframe{t0, value, 0.0f, 0.0f}};
    return AnimationCurve{Keyframe{t0, value, 0.0f, 0.0f}, Keyframe{t1, value, 0.0f, 0.0f}};
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0.0f;
    if (!(time > keys_.front().time)) return keys_.front().value;  // also NaN
    if (time >= keys_.back().time) return keys_.back().value;
    // The first key after `time`; the one before it starts the piece.
    auto after = std::upper_bound(keys_.begin(), keys_.end(), time,
                                  [](float t, const Keyframe& key) { return t < key.time; });
    // The two early returns leave a time strictly between the first and last key, so both
    // neighbours exist. Keys never share a time, so the division below is never by zero.
    const Keyframe& b = *after;
    const Keyframe& a = *(after - 1);
    return HermitePiece(a, b, (time - a.time) / (b.time - a.time));
}

int AnimationCurve::AddKey(const Keyframe& key) {
    // Infinite tangents are let through on purpose, since they mark steps; only NaN is refused.
    if (!std::isfinite(key.time) || !std::isfinite(key.value) || std::isnan(key.inTangent) ||
        std::isnan(key.outTangent)) {
        Log::Warning("AnimationCurve: a key needs a finite time and value and numeric tangents; the key was not added.");
        return -1;
    }
    // Finds the first key not earlier than the new one: either the duplicate itself or the place
    // that keeps the order.
    auto place = std::lower_bound(keys_.begin(), keys_.end(), key.time,
                                  [](const Keyframe& k, float t) { return k.time < t; });
    if (place != keys_.end() && place->time == key.time) {
        Log::Warning("AnimationCurve: a key already sits at time " + std::to_string(key.time) +
                     "; the new key was not added.");
        return -1;
    }
    // Inserting can move the storage, so the returned iterator replaces the old one. Later keys
    // shift up: adding 0.5 between 0 and 1 returns 1, and the key at time 1 moves to index 2.
    place = keys_.insert(place, key);
    return static_cast<int>(place - keys_.begin());
}

void AnimationCurve::RemoveKey(int index) {
    if (index < 0 || index >= length()) {
        Log::Warning("AnimationCurve: no key at index " + std::to_string(index) + " (the curve has " +
                     std::to_string(length()) + ").");
        return;
    }
    // Later keys move down by one, so indices held by callers go stale.
    keys_.erase(keys_.begin() + index);
}

}  // namespace engine
