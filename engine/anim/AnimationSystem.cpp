// The per-frame step of every enabled animator.
#include "engine/anim/AnimationSystem.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"

namespace engine {

void AnimationSystem::OnFrameEnd() {
    const float deltaSeconds = Engine::Current().clock().deltaTime();
    if (!(deltaSeconds > 0.0f)) return;  // frozen: no time passes and no transition is taken
    // Animators run no game code, so the list cannot change during the pass.
    for (Animator* animator : animators_) animator->Update(deltaSeconds);
}

void AnimationSystem::Add(Animator* animator) {
    if (animator && std::find(animators_.begin(), animators_.end(), animator) == animators_.end())
        animators_.push_back(animator);
}

void AnimationSystem::Remove(Animator* animator) { std::erase(animators_, animator); }

}  // namespace engine
