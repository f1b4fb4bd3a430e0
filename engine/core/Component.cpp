// Components: the enabled switch and routines.
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const { return gameObject_->transform(); }

const std::string& Component::name() const { return gameObject_->name(); }

const std::string& Component::tag() const { return gameObject_->tag(); }

bool Component::CompareTag(std::string_view tag) const { return gameObject_->CompareTag(tag); }

bool Component::isActiveAndEnabled() const { return enabled_ && gameObject_->activeInHierarchy(); }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (!awoken_ || destroying_) return;
    Engine& engine = Engine::Current();
    if (enabled) {
        engine.ActivateComponent(*this);
    } else {
        engine.DeactivateComponent(*this);
    }
}

Coroutine Component::StartCoroutine(Routine routine) {
    if (!gameObject_->activeInHierarchy() || destroying_) {
        Log::Error("Coroutine couldn't be started because the game object '" + name() + "' is inactive.");
        return {};
    }
    return Engine::Current().routines().Start(*this, std::move(routine));
}

void Component::StopCoroutine(Coroutine routine) { Engine::Current().routines().Stop(routine); }

void Component::StopAllCoroutines() { Engine::Current().routines().StopAllOwnedBy(*this); }

}  // namespace engine
