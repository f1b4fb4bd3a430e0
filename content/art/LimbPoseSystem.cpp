// The per-frame pose of the zombies' limbs.
#include "content/art/LimbPoseSystem.h"

#include <algorithm>

#include "content/art/LimbSwing.h"
#include "engine/core/Engine.h"
#include "engine/core/Prefetch.h"

namespace content {

void LimbPoseSystem::OnFrameEnd() {
    const float deltaSeconds = engine::Engine::Current().clock().deltaTime();
    if (!(deltaSeconds > 0.0f)) return;
    // Posing runs no game code, so the list cannot change during the pass. The bodies lie all
    // over memory: each is asked for a few zombies before its turn, and its parts once it has come.
    const std::size_t count = swings_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (i + kSwingAhead < count) engine::PrefetchBytes(swings_[i + kSwingAhead], sizeof(LimbSwing));
        if (i + kPartsAhead < count) swings_[i + kPartsAhead]->PrefetchParts();
        swings_[i]->Pose(deltaSeconds);
    }
}

void LimbPoseSystem::Add(LimbSwing* swing) {
    if (swing && std::find(swings_.begin(), swings_.end(), swing) == swings_.end()) swings_.push_back(swing);
}

void LimbPoseSystem::Remove(LimbSwing* swing) { std::erase(swings_, swing); }

}  // namespace content
