// The per-frame pose of the zombies' limbs.
#include "content/art/LimbPoseSystem.h"

#include <algorithm>

#include "content/art/LimbSwing.h"
#include "engine/core/Engine.h"

namespace content {

void LimbPoseSystem::OnFrameEnd() {
    const float deltaSeconds = engine::Engine::Current().clock().deltaTime();
    if (!(deltaSeconds > 0.0f)) return;
    // Posing runs no game code, so the list cannot change during the pass.
    for (LimbSwing* swing : swings_) swing->Pose(deltaSeconds);
}

void LimbPoseSystem::Add(LimbSwing* swing) {
    if (swing && std::find(swings_.begin(), swings_.end(), swing) == swings_.end()) swings_.push_back(swing);
}

void LimbPoseSystem::Remove(LimbSwing* swing) { std::erase(swings_, swing); }

}  // namespace content
