// The pool of tweens and sequences and their step each frame.
#include "engine/tween/TweenRunner.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

// Advances pooled tweens and sequences once per frame. New slots enter roots_; OnFrameEnd steps
// these by the clock's delta and then compacts the list. A value tween goes through StepValue, a
// sequence through StepSequence and RunElements, and both end in ApplyAt, which reads the getter
// once and feeds the setter. User code runs inside Guarded, so an exception stops the tween and
// not the frame. Stopping just clears alive; the slot is recycled later, and its generation then
// changes so that old handles stop resolving.
TweenRunner::TweenRunner() {
    roots_.reserve(64);
    free_.reserve(64);
}

// Grows the pool to `count` slots and never shrinks it; a negative count is taken as 0.
void TweenRunner::Reserve(int count) {
    const auto wanted = static_cast<std::size_t>(std::max(count, 0));
    slots_.reserve(wanted);
    roots_.reserve(wanted);
    free_.reserve(wanted);
    while (slots_.size() < wanted) {
        free_.push_back(static_cast<std::uint32_t>(slots_.size()));
        slots_.push_back(std::make_unique<Slot>());
    }
}

int TweenRunner::playingCount() const {
    int count = 0;
    for (std::uint32_t index : roots_) {
        const Slot& s = *slots_[index];
        // A sequence counts as one. Its tweens may still be in roots_ until the next Compact, so
        // they are skipped by their nested flag.
        count += s.alive && !s.nested ? 1 : 0;
    }
    return count;
}

// ---- slots -------------------------------------------------------------------------------

TweenId TweenRunner::NewSlot(Kind kind) {
    std::uint32_t index;
    if (free_.empty()) {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.push_back(std::make_unique<Slot>());
    } else {
        index = free_.back();
        free_.pop_back();
    }
    // Slots are allocated one by one, so this reference stays valid when slots_ grows, even if a
    // callback makes new tweens during a step.
    Slot& s = At(index);
    s.used = true;
    s.alive = true;
    s.kind = kind;
    // Release leaves the ease as it was, so it must be set for each new use.
    s.ease = defaultEase;
    // Every slot starts as a root and plays on its own unless it is nested before its first step.
    roots_.push_back(index);
    return TweenId{index, s.generation};
}

TweenRunner::Slot* TweenRunner::Resolve(TweenId id) {
    if (id.generation == 0 || id.index >= slots_.size()) return nullptr;
    Slot& s = At(id.index);
    // A stopped slot fails here at once, before it is recycled; after that the generation turns
    // old ids away.
    return s.used && s.alive && s.generation == id.generation ? &s : nullptr;
}

const TweenRunner::Slot* TweenRunner::Resolve(TweenId id) const {
    return const_cast<TweenRunner*>(this)->Resolve(id);
}

void TweenRunner::Release(std::uint32_t index) {
    Slot& s = At(index);
    // Has to come before the elements are cleared, as they hold the indexes of the nested tweens.
    for (const Element& e : s.elements)
        if (e.tween != kNoSlot) Release(e.tween);
    // Generation 0 means no tween, so the wrap from 4294967295 goes to 1.
    const std::uint32_t generation = s.generation + 1 == 0 ? 1 : s.generation + 1;
    s.elements.clear();  // keeps its capacity for the next sequence in this slot
    s.onComplete.Reset();
    s.getter.Reset();
    s.setter.Reset();
    s.owner.Reset();
    s.used = s.alive = s.stepped = s.nested = s.started = s.hasOwner = false;
    s.building = true;
    s.delay = s.duration = s.lastStart = 0.0f;
    s.time = 0.0;
    s.loops = 1;
    s.loopsDone = 0;
    s.flashes = 0;
    s.generation = generation;
    free_.push_back(index);
}

void TweenRunner::Compact() {
    std::erase_if(roots_, [this](std::uint32_t index) {
        Slot& s = At(index);
        if (!s.alive) {
            // A nested tween goes with its sequence; a dead one on its own is freed now.
            if (!s.nested) Release(index);
            return true;
        }
        return s.nested;
    });
}

// ---- the frame ---------------------------------------------------------------------------

void TweenRunner::OnFrameEnd() {
    const float deltaSeconds = Engine::Current().clock().deltaTime();
    // Tweens made by callbacks during the pass are appended and wait for the next frame.
    const std::size_t count = roots_.size();
    for (std::size_t i = 0; i < count; ++i) Step(roots_[i], deltaSeconds);
    // Recycling waits until all steps are done, so an index in roots_ cannot change its meaning
    // during the loop.
    Compact();
}

// Runs user code and reports whether it returned normally. True does not mean the tween is still
// alive, because the call may have killed it.
template <class Call>
bool TweenRunner::Guarded(std::uint32_t root, const char* what, Call call) {
    try {
        call();
        return true;
    } catch (const std::exception& error) {
        Log::Error(std::string("A tween's ") + what + " failed: " + error.what() + "; the tween is stopped.");
    } catch (...) {
        Log::Error(std::string("A tween's ") + what + " failed with an unknown error; the tween is stopped.");
    }
    // The root is stopped, so a failing tween inside a sequence ends the whole sequence.
    At(root).alive = false;
    return false;
}

bool TweenRunner::OwnersAlive(const Slot& slot) const {
    // An empty owner counts as destroyed only when one was given.
    if (slot.hasOwner && !slot.owner) return false;
    for (const Element& e : slot.elements) {
        if (e.tween == kNoSlot) continue;
        const Slot& tween = *slots_[e.tween];
        if (tween.hasOwner && !tween.owner) return false;
    }
    return true;
}

void TweenRunner::Step(std::uint32_t index, float deltaSeconds) {
    Slot& s = At(index);
    if (!s.alive || s.nested) return;
    if (!OwnersAlive(s)) {
        s.alive = false;  // silently: the owner's callbacks would reach a destroyed object
        return;
    }
    // Set before the delay is counted, so a tween that is still waiting can no longer be put in a
    // sequence, and a waiting sequence takes no more elements.
    s.stepped = true;
    s.building = false;
    if (s.delay > 0.0f) {
        s.delay -= deltaSeconds;
        if (s.delay > 0.0f) return;
        // The time left over from the delay is played in this same step: a delay of 0.25 s and a
        // frame of 0.375 s leave 0.125 s.
        deltaSeconds = -s.delay;
        s.delay = 0.0f;
    }
    if (s.kind == Kind::Value) {
        StepValue(index, deltaSeconds);
    } else {
        StepSequence(index, deltaSeconds);
    }
}

bool TweenRunner::ApplyAt(std::uint32_t root, Slot& tween, double seconds, bool atEnd) {
    // The start value is read once per tween. Later loops, including those of an enclosing
    // sequence, restart from that same value.
    if (!tween.started) {
        tween.started = true;
        if (!Guarded(root, "getter", [&] { tween.from = tween.getter(); })) return false;
    }
    float t = 1.0f;
    // At the exact end fmod would give 0 and throw the value back to its start. With a duration of
    // 2 and 3 loops, 5 s gives t = 0.5, while 6 s keeps t = 1.
    const bool pastLastLoop = tween.loops >= 0 && seconds >= static_cast<double>(tween.duration) * tween.loops;
    if (!atEnd && tween.duration > 0.0f && !pastLastLoop)
        t = static_cast<float>(std::fmod(seconds, static_cast<double>(tween.duration)) / tween.duration);
    const Vector4 value = tween.from + (tween.to - tween.from) * EaseValue(tween.ease, t, tween.flashes);
    return Guarded(root, "setter", [&] { tween.setter(value); });
}

void TweenRunner::StepValue(std::uint32_t index, float deltaSeconds) {
    Slot& s = At(index);
    s.time += deltaSeconds;
    if (!ApplyAt(index, s, s.time)) return;
    if (s.loops < 0) {
        // Drops whole loops so the time of an endless tween stays small; the position within the
        // loop is unchanged.
        if (s.duration > 0.0f) s.time = std::fmod(s.time, static_cast<double>(s.duration));
        return;
    }
    if (s.time >= static_cast<double>(s.duration) * s.loops) Finish(index, true);
}

void TweenRunner::StepSequence(std::uint32_t index, float deltaSeconds) {
    Slot& s = At(index);
    s.time += deltaSeconds;
    // A long frame can finish several loops. With a duration of 0.5, a time of 1.25 plays two
    // loops to their end and leaves 0.25 for the next.
    while (s.time >= s.duration) {
        if (!RunElements(index, s.duration, true)) return;
        ++s.loopsDone;
        if (s.loops >= 0 && s.loopsDone >= s.loops) {
            Finish(index, true);
            return;
        }
        for (Element& e : s.elements) e.done = false;
        // Subtracting a duration of 0 would never end the while loop of an endless sequence.
        if (s.duration <= 0.0f) {  // an empty timeline plays one loop per frame
            s.time = 0.0;
            return;
        }
        s.time -= s.duration;
    }
    RunElements(index, s.time);
}

// Plays the elements in order of start, so when one step crosses two tweens of the same value, the
// later one reads the end value of the earlier. With toEnd, elements not yet reached are played
// too. Returns false once the sequence must not go on.
bool TweenRunner::RunElements(std::uint32_t index, double seconds, bool toEnd) {
    Slot& sequence = At(index);
    for (Element& e : sequence.elements) {
        if (e.done || (!toEnd && seconds < e.start)) continue;
        if (e.tween == kNoSlot) {
            // Marked before the call, so a Kill with complete from inside the callback does not
            // run it a second time.
            e.done = true;
            if (!Guarded(index, "callback", [&] { e.callback(); })) return false;
        } else {
            Slot& tween = At(e.tween);
            const bool finished = toEnd || seconds - e.start >= e.length;
            // A finished tween is set to its exact end even if the step went far past it.
            if (!ApplyAt(index, tween, finished ? e.length : seconds - e.start, finished)) return false;
            if (finished) {
                e.done = true;
                if (tween.onComplete && !Guarded(index, "completion callback", [&] { tween.onComplete(); })) return false;
            }
        }
        if (!sequence.alive) return false;  // a callback killed it
    }
    return true;
}

void TweenRunner::Finish(std::uint32_t index, bool runCallback) {
    Slot& s = At(index);
    // Cleared before the callback, so the handle already reads as inactive there and a Kill on it
    // does nothing.
    s.alive = false;
    if (runCallback && s.onComplete) Guarded(index, "completion callback", [&] { s.onComplete(); });
}

void TweenRunner::KillSlot(std::uint32_t index, bool complete) {
    Slot& s = At(index);
    if (!s.alive) return;
    // With an owner gone, even a completing kill turns into a silent stop, and neither setter nor
    // callbacks run.
    if (!complete || !OwnersAlive(s)) {
        s.alive = false;
        return;
    }
    const bool reachedEnd = s.kind == Kind::Value ? ApplyAt(index, s, s.duration, true) : RunElements(index, s.duration, true);
    // The setter or a callback may have killed it during the jump to the end; OnComplete is then
    // left out.
    if (reachedEnd && s.alive) Finish(index, true);
}

void TweenRunner::KillAll(bool complete) {
    // The count is taken first, so tweens made by completion callbacks during this pass survive
    // it.
    const std::size_t count = roots_.size();
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t index = roots_[i];
        if (!At(index).nested) KillSlot(index, complete);
    }
}

// ---- building ----------------------------------------------------------------------------

float TweenRunner::CheckedSeconds(float seconds, const char* what) const {
    // NaN fails the comparison and infinity fails isfinite, so both become 0 and cannot spoil the
    // time sums.
    if (seconds >= 0.0f && std::isfinite(seconds)) return seconds;
    Log::Warning(std::string("Tween: ") + what + " " + std::to_string(seconds) + " s is not a time of 0 s or more; 0 is used.");
    return 0.0f;
}

bool TweenRunner::AddToSequence(TweenId sequenceId, Tween tween, float at, bool join) {
    Slot* sequence = Resolve(sequenceId);
    if (!sequence || sequence->kind != Kind::Sequence) {
        Log::Warning("Sequence: it is no longer active; the tween was not added.");
        return false;
    }
    if (!sequence->building) {
        Log::Warning("Sequence: it has started and takes no more tweens; the tween runs on its own.");
        return false;
    }
    Slot* added = Resolve(tween.id());
    // The null test comes first because the later ones read the slot. Only value tweens pass, so a
    // sequence cannot hold another sequence. An endless tween is refused because the element needs
    // a finite length.
    const char* refusal = !added || added->kind != Kind::Value ? "the tween is no longer active"
                          : added->nested                      ? "the tween is already in a sequence"
                          : added->stepped                     ? "the tween has already started"
                          : added->loops < 0                   ? "the tween loops forever"
                                                               : nullptr;
    if (refusal) {
        Log::Warning(std::string("Sequence: ") + refusal + "; it was not added.");
        return false;
    }
    const float start = join ? sequence->lastStart : (at >= 0.0f ? at : sequence->duration);
    // At a timeline duration of 1, appending a tween with delay 0.5, duration 2 and 2 loops gives
    // start 1, an element from 1.5 with length 4, and a new duration of 5.5.
    Element element{start + added->delay, added->duration * static_cast<float>(added->loops), tween.id().index, {}, false};
    // Keep the timeline sorted by start; equal starts keep the order they were added in.
    auto place = std::upper_bound(sequence->elements.begin(), sequence->elements.end(), element.start,
                                  [](float s, const Element& e) { return s < e.start; });
    sequence->elements.insert(place, std::move(element));
    // Stored without the tween's own delay, so a joined tween lines up with the moment before that
    // delay.
    sequence->lastStart = start;
    // The max matters for Join and Insert, whose tween may end before the timeline does.
    sequence->duration = std::max(sequence->duration, start + added->delay + added->duration * static_cast<float>(added->loops));
    // From here on Step skips the slot and the sequence drives it. The delay is cleared because
    // the element's start already includes it.
    added->nested = true;
    added->delay = 0.0f;
    return true;
}

}  // namespace engine
