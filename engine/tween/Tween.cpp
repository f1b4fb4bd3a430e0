// Tween handles and the transform tweens.
#include "engine/tween/Tween.h"

#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenRunner.h"

namespace engine {

namespace {

// Creates value tweens in the TweenRunner's pool and edits them through handles that hold just an
// id. Create fills a new slot with the getter, setter, end value and owner; the start value stays
// unread until the runner first applies the tween. The setters resolve the id on each call, so
// they may be chained on an inactive handle without effect. Once a tween is nested in a sequence,
// its delay, loops and Kill are refused, because the sequence's timeline was computed from them.
TweenRunner* Runner() {
    Engine* engine = Engine::TryCurrent();
    return engine ? engine->FindService<TweenRunner>() : nullptr;
}

}  // namespace

Tween Tween::Create(int dimensions, TweenGetter getter, TweenSetter setter, const Vector4& end, float seconds,
                    Ref<Object> owner) {
    Engine* engine = Engine::TryCurrent();
    if (!engine) {
        Log::Error("Tween: no engine is running; the tween was not made.");
        // An id of generation 0 never resolves, so the chained setters of the caller fall through
        // quietly.
        return Tween();
    }
    TweenRunner& runner = engine->Service<TweenRunner>();
    const TweenId id = runner.NewSlot(TweenRunner::Kind::Value);
    TweenRunner::Slot& s = runner.At(id.index);
    s.dimensions = dimensions;
    s.getter = std::move(getter);
    s.setter = std::move(setter);
    s.to = end;
    s.duration = runner.CheckedSeconds(seconds, "duration");
    // Records that an owner was given at all. Without it the runner could not tell a tween that
    // has no owner from one whose owner is gone.
    s.hasOwner = owner.id() != ObjectId{};
    s.owner = owner;
    return Tween(id);
}

Tween& Tween::SetEase(Ease ease, int flashes) {
    if (TweenRunner* runner = Runner())
        if (auto* s = runner->Resolve(id_)) {
            // Unlike delay and loops this is also accepted inside a sequence, since the curve has
            // no part in the timeline's length.
            s->ease = ease;
            s->flashes = flashes;
        }
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (TweenRunner* runner = Runner())
        if (auto* s = runner->Resolve(id_)) {
            // The delay was added to the element's start when the tween joined the sequence, so a
            // change here would no longer move it.
            if (s->nested)
                Log::Warning("Tween: a tween's delay is fixed once it is in a sequence; the delay is ignored.");
            else
                s->delay = runner->CheckedSeconds(seconds, "delay");
        }
    return *this;
}

Tween& Tween::SetLoops(int loops) {
    if (TweenRunner* runner = Runner())
        if (auto* s = runner->Resolve(id_)) {
            // The element's length was computed as duration times loops on joining; another count
            // would disagree with it.
            if (s->nested) {
                Log::Warning("Tween: a tween's loops are fixed once it is in a sequence; the loops are ignored.");
            } else if (loops >= 1 || loops == -1) {
                s->loops = loops;
            } else {
                Log::Warning("Tween: " + std::to_string(loops) + " loops is neither a count of 1 or more nor -1 (forever); 1 is used.");
                s->loops = 1;
            }
        }
    return *this;
}

Tween& Tween::OnComplete(TweenCallback callback) {
    if (TweenRunner* runner = Runner())
        if (auto* s = runner->Resolve(id_)) s->onComplete = std::move(callback);
    return *this;
}

Tween& Tween::SetOwner(Ref<Object> owner) {
    if (TweenRunner* runner = Runner())
        if (auto* s = runner->Resolve(id_)) {
            s->hasOwner = owner.id() != ObjectId{};
            s->owner = owner;
        }
    return *this;
}

void Tween::Kill(bool complete) {
    TweenRunner* runner = Runner();
    auto* s = runner ? runner->Resolve(id_) : nullptr;
    if (!s) return;
    // Stopping one slot here would have no effect on the timeline, which plays its elements
    // without looking at their own alive flag.
    if (s->nested) {
        Log::Warning("Tween: a tween inside a sequence is stopped with its sequence; kill the sequence instead.");
        return;
    }
    runner->KillSlot(id_.index, complete);
}

bool Tween::isActive() const {
    const TweenRunner* runner = Runner();
    return runner && runner->Resolve(id_);
}

// The closures hold a Ref, not the reference, because they outlive this call. The runner checks
// owners once at the start of a step, so a callback earlier in the same sequence step can still
// destroy the transform before these run; hence the null tests and the stand-by scale of one.
Tween TweenScale(Transform& transform, const Vector3& end, float seconds) {
    Ref<Transform> target(&transform);
    return TweenTo([target] { return target ? target->localScale() : vec3::one; },
                   [target](const Vector3& scale) {
                       if (Transform* t = target.Get()) t->SetLocalScale(scale);
                   },
                   end, seconds, Ref<Object>(target));
}

// Works like TweenScale, with zero as the position read when the transform is gone. The end value
// is in the parent's space, so the object still follows a moving parent.
Tween TweenLocalMove(Transform& transform, const Vector3& end, float seconds) {
    Ref<Transform> target(&transform);
    return TweenTo([target] { return target ? target->localPosition() : vec3::zero; },
                   [target](const Vector3& position) {
                       if (Transform* t = target.Get()) t->SetLocalPosition(position);
                   },
                   end, seconds, Ref<Object>(target));
}

}  // namespace engine
