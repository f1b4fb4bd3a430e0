// Components: the enabled switch and routines.
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

// Turns changes of the enabled switch into engine lifecycle calls, and hands routines to the
// running engine's scheduler with the component as their owner.
Component::~Component() = default;

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Before Awake only the flag changes; ActivateComponent reads it later to decide whether
    // OnEnable follows Awake.
    if (!awoken_ || destroying_) return;
    Engine& engine = Engine::Current();
    if (enabled) {
        engine.ActivateComponent(*this);
    } else {
        engine.DeactivateComponent(*this);
    }
}

Coroutine Component::StartCoroutine(Routine routine) {
    // The enabled switch is not consulted: a disabled component on an active object can still
    // start routines.
    if (!gameObject_->activeInHierarchy() || destroying_) {
        Log::Error("Coroutine couldn't be started because the game object '" + name() + "' is inactive.");
        return {};
    }
    return Engine::Current().routines().Start(*this, std::move(routine));
}

void Component::StopCoroutine(Coroutine routine) { Engine::Current().routines().Stop(routine); }

void Component::StopAllCoroutines() { Engine::Current().routines().StopAllOwnedBy(*this); }

}  // namespace engine
