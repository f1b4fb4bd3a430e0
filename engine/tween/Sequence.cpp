// Sequence handles: building a timeline of tweens, intervals and callbacks.
#include "engine/tween/Sequence.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/tween/TweenRunner.h"

namespace engine {

namespace {

// Edits and controls a sequence that lives in the TweenRunner's pool, while the handle itself
// stores just an id. Each call finds the runner again and resolves the id, so a call on a finished
// sequence changes nothing. Tweens are handed to AddToSequence, whereas intervals and callbacks
// are written straight into the slot. Both ways keep lastStart and duration current, because the
// next Join or Append is placed by them.
TweenRunner* Runner() {
    Engine* engine = Engine::TryCurrent();
    return engine ? engine->FindService<TweenRunner>() : nullptr;
}

}  // namespace

Sequence Sequence::Create() {
    Engine* engine = Engine::TryCurrent();
    if (!engine) {
        Log::Error("Sequence: no engine is running; the sequence was not made.");
        // The default id has generation 0, which Resolve turns down, so chained calls on this
        // result do nothing.
        return Sequence();
    }
    return Sequence(engine->Service<TweenRunner>().NewSlot(TweenRunner::Kind::Sequence));
}

Sequence& Sequence::Append(Tween tween) {
    // A negative time tells AddToSequence to use the current end of the timeline.
    if (TweenRunner* runner = Runner()) runner->AddToSequence(id_, tween, -1.0f, false);
    return *this;
}

Sequence& Sequence::Join(Tween tween) {
    if (TweenRunner* runner = Runner()) runner->AddToSequence(id_, tween, -1.0f, true);
    return *this;
}

Sequence& Sequence::Insert(float atSeconds, Tween tween) {
    // CheckedSeconds turns a negative time into 0, so a bad insert time cannot be taken for the -1
    // that means append.
    if (TweenRunner* runner = Runner()) runner->AddToSequence(id_, tween, runner->CheckedSeconds(atSeconds, "insert time"), false);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    TweenRunner* runner = Runner();
    auto* s = runner ? runner->Resolve(id_) : nullptr;
    if (!s) return *this;
    if (!s->building) {
        Log::Warning("Sequence: it has started; the interval was not added.");
        return *this;
    }
    // A Join after an interval starts together with the interval, an Append after it. With a
    // duration of 2 and an interval of 0.5, Join starts at 2 and Append at 2.5.
    s->lastStart = s->duration;
    s->duration += runner->CheckedSeconds(seconds, "interval");
    return *this;
}

Sequence& Sequence::AppendCallback(TweenCallback callback) {
    TweenRunner* runner = Runner();
    auto* s = runner ? runner->Resolve(id_) : nullptr;
    if (!s) return *this;
    if (!s->building) {
        Log::Warning("Sequence: it has started; the callback was not added.");
        return *this;
    }
    // At the end, so after every element already there, whatever their start.
    s->elements.push_back(TweenRunner::Element{s->duration, 0.0f, TweenRunner::kNoSlot, std::move(callback), false});
    // A tween joined next starts at the moment of this callback.
    s->lastStart = s->duration;
    return *this;
}

Sequence& Sequence::OnComplete(TweenCallback callback) {
    if (TweenRunner* runner = Runner())
        if (auto* s = runner->Resolve(id_)) s->onComplete = std::move(callback);
    return *this;
}

Sequence& Sequence::SetLoops(int loops) {
    if (TweenRunner* runner = Runner())
        if (auto* s = runner->Resolve(id_)) {
            // The runner reads any negative count as endless, so other negative values must not
            // get into the slot.
            if (loops >= 1 || loops == -1) {
                s->loops = loops;
            } else {
                Log::Warning("Sequence: " + std::to_string(loops) + " loops is neither a count of 1 or more nor -1 (forever); 1 is used.");
                s->loops = 1;
            }
        }
    return *this;
}

Sequence& Sequence::SetDelay(float seconds) {
    if (TweenRunner* runner = Runner())
        if (auto* s = runner->Resolve(id_)) s->delay = runner->CheckedSeconds(seconds, "delay");
    return *this;
}

Sequence& Sequence::SetOwner(Ref<Object> owner) {
    if (TweenRunner* runner = Runner())
        if (auto* s = runner->Resolve(id_)) {
            // Kept apart from the Ref because an owner that was never given and one that was
            // destroyed must be told apart later.
            s->hasOwner = owner.id() != ObjectId{};
            s->owner = owner;
        }
    return *this;
}

void Sequence::Kill(bool complete) {
    // KillSlot takes a bare index with no generation, so the id has to be resolved first;
    // otherwise an old handle could stop whatever uses the slot now.
    if (TweenRunner* runner = Runner())
        if (runner->Resolve(id_)) runner->KillSlot(id_.index, complete);
}

bool Sequence::isActive() const {
    const TweenRunner* runner = Runner();
    return runner && runner->Resolve(id_);
}

float Sequence::duration() const {
    const TweenRunner* runner = Runner();
    const auto* s = runner ? runner->Resolve(id_) : nullptr;
    return s ? s->duration : 0.0f;
}

}  // namespace engine
