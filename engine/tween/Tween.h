// A tween: moves a value from where it is to an end value over a duration, with an easing curve,
// through a getter/setter pair. The HUD flies its start wave button in and out and pulses the
// zombie counter with them. A Tween is a small handle into the TweenRunner's pool: copy it
// freely; once the tween has finished or been killed the handle reads as inactive and every call
// on it does nothing.
//
//   TweenScale(icon, Vector3(2.0f), 0.5f).SetEase(Ease::OutFlash).OnComplete([icon = Ref(&icon)] { ... });
//
// A tween starts on its own: its first step is at the end of the frame it was made in (unless it
// is put in a Sequence first), and it takes its start value from the getter at that step. It runs
// in scaled game time, so it is frozen at time scale 0. When the owner given to it is destroyed
// it stops silently: no more setter calls, no callbacks.
#pragma once

#include <cstdint>
#include <type_traits>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "engine/tween/Ease.h"
#include "engine/tween/InlineFunction.h"

namespace engine {

class Transform;

// Identity of a pooled tween or sequence: a slot and the generation of that slot.
struct TweenId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;  // 0: none
    friend bool operator==(const TweenId&, const TweenId&) = default;
};

using TweenCallback = InlineFunction<void()>;
using TweenSetter = InlineFunction<void(const Vector4&)>;
using TweenGetter = InlineFunction<Vector4()>;

class Tween {
public:
    Tween() = default;
    explicit Tween(TweenId id) : id_(id) {}

    // The easing curve (the runner's defaultEase until set); `flashes` for the Flash curves.
    Tween& SetEase(Ease ease, int flashes = 0);
    // Waits `seconds` of game time before starting [Limits: >= 0].
    Tween& SetDelay(float seconds);
    // Plays `loops` times, restarting from the start value each time; -1 loops forever
    // [Limits: loops >= 1 or -1; anything else is logged and taken as 1].
    Tween& SetLoops(int loops);
    // Runs once, when the tween reaches its end (not when it is killed, nor when its owner is
    // destroyed). Inside a sequence: each time the sequence plays it to its end.
    Tween& OnComplete(TweenCallback callback);
    // The object whose destruction stops the tween silently.
    Tween& SetOwner(Ref<Object> owner);

    // Stops the tween. With `complete` it first jumps to its end value and runs OnComplete. A
    // tween inside a sequence goes with its sequence: kill that instead.
    void Kill(bool complete = false);
    // Whether it is still waiting or playing.
    bool isActive() const;
    TweenId id() const { return id_; }

    // Makes a tween over `dimensions` (1 to 4) floats packed in a Vector4. Use TweenTo instead.
    static Tween Create(int dimensions, TweenGetter getter, TweenSetter setter, const Vector4& end, float seconds,
                        Ref<Object> owner);

private:
    TweenId id_;
};

// How the types a tween can move pack into the runner's Vector4.
template <class T>
struct TweenValue;
template <>
struct TweenValue<float> {
    static constexpr int kDimensions = 1;
    static Vector4 Pack(float v) { return {v, 0.0f, 0.0f, 0.0f}; }
    static float Unpack(const Vector4& v) { return v.x; }
};
template <>
struct TweenValue<Vector2> {
    static constexpr int kDimensions = 2;
    static Vector4 Pack(const Vector2& v) { return {v.x, v.y, 0.0f, 0.0f}; }
    static Vector2 Unpack(const Vector4& v) { return {v.x, v.y}; }
};
template <>
struct TweenValue<Vector3> {
    static constexpr int kDimensions = 3;
    static Vector4 Pack(const Vector3& v) { return {v.x, v.y, v.z, 0.0f}; }
    static Vector3 Unpack(const Vector4& v) { return {v.x, v.y, v.z}; }
};
template <>
struct TweenValue<Vector4> {
    static constexpr int kDimensions = 4;
    static Vector4 Pack(const Vector4& v) { return v; }
    static Vector4 Unpack(const Vector4& v) { return v; }
};

// A tween of any float, Vector2, Vector3 or Vector4 behind a getter and a setter, to `end` over
// `seconds` of game time [Limits: seconds >= 0; 0 jumps to the end at the first step]. The UI's
// anchored-position tween is one of these over its RectTransform.
template <class Getter, class Setter, class T>
Tween TweenTo(Getter getter, Setter setter, const T& end, float seconds, Ref<Object> owner = {}) {
    using V = TweenValue<std::remove_cvref_t<std::invoke_result_t<Getter&>>>;
    static_assert(std::is_invocable_v<Setter&, decltype(V::Unpack(Vector4{}))>, "the setter must take the getter's type");
    return Tween::Create(
        V::kDimensions, [g = std::move(getter)]() mutable { return V::Pack(g()); },
        [s = std::move(setter)](const Vector4& v) mutable { s(V::Unpack(v)); }, V::Pack(end), seconds, owner);
}

// Tweens a transform's local scale to `end` over `seconds`; the transform is its owner.
Tween TweenScale(Transform& transform, const Vector3& end, float seconds);
// Tweens a transform's local position to `end` over `seconds`; the transform is its owner.
Tween TweenLocalMove(Transform& transform, const Vector3& end, float seconds);

}  // namespace engine
