// Runs every tween and sequence of the interface: once per frame, after the frame's game calls and
// destroys and before drawing, in scaled game time (frozen at time scale 0). Tweens and sequences
// live in a pool of slots that are reused, so a HUD that pulses on every kill allocates nothing
// once the pool has grown to the number playing at once (Reserve grows it up front).
//
// Callbacks and setters are game code: one that fails is logged and its tween (or the sequence
// around it) stops. A tween made during the runner's pass (in a callback) takes its first step
// in the next frame.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace engine {

class TweenRunner final : public EngineSystem {
public:
    static constexpr int kTweenOrder = kAnimationOrder + 10;

    // The curve of tweens that are not given one.
    Ease defaultEase = Ease::OutQuad;

    TweenRunner();
    int order() const override { return kTweenOrder; }
    void OnFrameEnd() override;

    // Grows the pool to hold `count` tweens and sequences without allocating later.
    void Reserve(int count);
    // Stops everything; with `complete`, each first jumps to its end and runs its callbacks.
    void KillAll(bool complete = false);
    // Tweens and sequences playing or waiting (a sequence's own tweens not counted).
    int playingCount() const;
    // Slots in the pool, used or free.
    int poolSize() const { return static_cast<int>(slots_.size()); }

private:
    friend class Tween;
    friend class Sequence;

    enum class Kind : std::uint8_t { Value, Sequence };
    struct Element {
        float start;             // seconds into the timeline (a tween's delay included)
        float length;            // seconds
        std::uint32_t tween;     // slot of a tween element, or kNoSlot for a callback
        TweenCallback callback;  // a callback element
        bool done;               // this loop
    };
    struct Slot {
        std::uint32_t generation = 1;
        bool used = false;
        bool alive = false;     // waiting or playing
        bool stepped = false;   // has taken a step
        bool nested = false;    // inside a sequence
        bool started = false;   // took its start value
        bool hasOwner = false;
        Kind kind = Kind::Value;
        Ref<Object> owner;
        float delay = 0.0f;
        double time = 0.0;      // seconds played (a sequence: into the current loop); double, so
                                // 45 frames of 1/30 s make 1.5 s
        float duration = 0.0f;  // one loop
        int loops = 1;          // -1: forever
        int loopsDone = 0;
        Ease ease = Ease::OutQuad;
        int flashes = 0;
        TweenCallback onComplete;
        // A value tween.
        int dimensions = 1;
        Vector4 from{0.0f};
        Vector4 to{0.0f};
        TweenGetter getter;
        TweenSetter setter;
        // A sequence.
        std::vector<Element> elements;
        float lastStart = 0.0f;
        bool building = true;
    };
    static constexpr std::uint32_t kNoSlot = 0xFFFFFFFFu;

    TweenId NewSlot(Kind kind);
    Slot* Resolve(TweenId id);
    const Slot* Resolve(TweenId id) const;
    Slot& At(std::uint32_t index) { return *slots_[index]; }
    void Release(std::uint32_t index);
    void Compact();

    void Step(std::uint32_t index, float deltaSeconds);
    bool OwnersAlive(const Slot& slot) const;
    // Sets a value tween to where it is `seconds` into its loops; false if game code failed.
    bool ApplyAt(std::uint32_t root, Slot& tween, double seconds, bool atEnd = false);
    void StepValue(std::uint32_t index, float deltaSeconds);
    void StepSequence(std::uint32_t index, float deltaSeconds);
    // Plays a sequence's elements up to `seconds` into the loop, or to the loop's end; false if it
    // was stopped meanwhile.
    bool RunElements(std::uint32_t index, double seconds, bool toEnd = false);
    void Finish(std::uint32_t index, bool runCallback);
    void KillSlot(std::uint32_t index, bool complete);
    // Runs game code; on failure logs it, stops root `index` and returns false.
    template <class Call>
    bool Guarded(std::uint32_t root, const char* what, Call call);

    // Building, for the handles.
    bool AddToSequence(TweenId sequence, Tween tween, float at, bool join);
    float CheckedSeconds(float seconds, const char* what) const;

    std::vector<std::unique_ptr<Slot>> slots_;  // stable addresses: callbacks may add tweens
    std::vector<std::uint32_t> free_;
    std::vector<std::uint32_t> roots_;          // independent tweens and sequences, in creation order
};

}  // namespace engine
