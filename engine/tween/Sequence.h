// A sequence of tweens on one timeline: appended tweens run one after another, a joined tween runs
// together with the one appended before it, intervals wait, callbacks run at their place. The
// HUD's start wave button flies in with one (a move appended, a scale joined) and hides itself in
// its completion callback. Like Tween, a Sequence is a handle into the TweenRunner's pool.
//
// Build it in the frame it is made: it starts at the end of that frame, like a tween, and from
// then on it takes nothing more (later additions are refused with a warning, and a tween offered
// then keeps running on its own). The tweens inside take their start values when the timeline
// reaches them. When the owner of the sequence, or of any tween in it, is destroyed the whole
// sequence stops silently.
#pragma once

#include "engine/tween/Tween.h"

namespace engine {

class Sequence {
public:
    Sequence() = default;
    explicit Sequence(TweenId id) : id_(id) {}

    // A new, empty sequence.
    static Sequence Create();

    // Puts the tween at the end of the timeline. The tween must be fresh: not yet stepped, not
    // in a sequence, not looping forever (each refused with a warning).
    Sequence& Append(Tween tween);
    // Starts the tween at the same time as the tween appended (or joined) last.
    Sequence& Join(Tween tween);
    // Starts the tween `atSeconds` into the timeline [Limits: >= 0].
    Sequence& Insert(float atSeconds, Tween tween);
    // Waits `seconds` at the end of the timeline [Limits: >= 0].
    Sequence& AppendInterval(float seconds);
    // Runs `callback` when the timeline reaches its end as it is now.
    Sequence& AppendCallback(TweenCallback callback);
    // Runs once, when the whole sequence (every loop) has played.
    Sequence& OnComplete(TweenCallback callback);
    // Plays the timeline `loops` times; -1 forever [Limits: loops >= 1 or -1].
    Sequence& SetLoops(int loops);
    Sequence& SetDelay(float seconds);
    Sequence& SetOwner(Ref<Object> owner);

    // Stops the sequence and its tweens. With `complete` it first plays the rest of the timeline
    // at once (end values set, pending callbacks run) and then runs OnComplete.
    void Kill(bool complete = false);
    bool isActive() const;
    // Length of one loop of the timeline in seconds.
    float duration() const;
    TweenId id() const { return id_; }

private:
    TweenId id_;
};

}  // namespace engine
