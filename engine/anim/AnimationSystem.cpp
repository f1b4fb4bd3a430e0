// The per-frame step of every enabled animator.
#include "engine/anim/AnimationSystem.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Prefetch.h"

namespace engine {

void AnimationSystem::OnFrameEnd() {
    const float deltaSeconds = Engine::Current().clock().deltaTime();
    if (!(deltaSeconds > 0.0f)) return;  // frozen: no time passes and no transition is taken
    // Animators run no game code, so the list cannot change during the pass. The animators and
    // their values lie all over memory: each is asked for a few steps before its turn, and its
    // values once it has come.
    const std::size_t count = animators_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (i + kObjectAhead < count) PrefetchBytes(animators_[i + kObjectAhead], 2 * kCacheLineBytes);
        if (i + kValuesAhead < count) animators_[i + kValuesAhead]->PrefetchParameters();
        animators_[i]->Update(deltaSeconds);
    }
}

void AnimationSystem::Add(Animator* animator) {
    if (animator && std::find(animators_.begin(), animators_.end(), animator) == animators_.end())
        animators_.push_back(animator);
}

void AnimationSystem::Remove(Animator* animator) { std::erase(animators_, animator); }

}  // namespace engine
