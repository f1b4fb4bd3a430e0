// A designer-drawn curve: keyframes joined by smooth cubic pieces. The loading screen maps its
// fade parameter to the cover's alpha through one; effects use them for size and colour over time.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <vector>

namespace engine {

// One key of a curve. Tangents are slopes (value units per time unit); an infinite tangent makes
// the piece next to it a step that holds the earlier key's value.
struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    // Keys in any order; a key at a time already taken, or with a non-finite time or value, is
    // refused with a warning.
    AnimationCurve(std::initializer_list<Keyframe> keys);

    // A straight line from (t0, v0) to (t1, v1); t1 == t0 gives a single key.
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    // An S-shaped ease from (t0, v0) to (t1, v1): flat at both ends.
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
    // The same value everywhere between t0 and t1 (and beyond, as every curve is clamped).
    static AnimationCurve Constant(float t0, float t1, float value);

    // The curve's value at `time`: cubic Hermite between the keys around it, the first key's
    // value before the first key, the last key's after the last. No keys gives 0. A NaN time
    // gives the first key's value. Allocates nothing.
    float Evaluate(float time) const;

    // Adds a key, keeping the keys sorted by time; returns its index, or -1 (with a warning) when
    // a key already sits at that time or the numbers are not finite.
    int AddKey(const Keyframe& key);
    // A key with flat (zero) tangents.
    int AddKey(float time, float value) { return AddKey(Keyframe{time, value, 0.0f, 0.0f}); }
    // Removes key `index` [Limits: 0 <= index < length()]; an index out of range is logged.
    void RemoveKey(int index);
    void Clear() { keys_.clear(); }

    int length() const { return static_cast<int>(keys_.size()); }
    const std::vector<Keyframe>& keys() const { return keys_; }

private:
    std::vector<Keyframe> keys_;  // sorted by time, no two at the same time
};

}  // namespace engine
