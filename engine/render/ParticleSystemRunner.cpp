// The frame step of the particle systems.
#include "engine/render/ParticleSystemRunner.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"

namespace engine {

// Steps each joined particle system once a frame, in joining order. The list holds bare pointers,
// so a system must be removed before it is destroyed. Add ignores null and repeats, so none is
// stepped twice.
void ParticleSystemRunner::OnFrameEnd() {
    const float scaled = Time::deltaTime();
    const float unscaled = Time::unscaledDeltaTime();
    for (ParticleSystem* system : systems_) system->Simulate(system->main.useUnscaledTime ? unscaled : scaled);
}

void ParticleSystemRunner::Add(ParticleSystem* system) {
    if (system && std::find(systems_.begin(), systems_.end(), system) == systems_.end()) systems_.push_back(system);
}

void ParticleSystemRunner::Remove(ParticleSystem* system) { std::erase(systems_, system); }

}  // namespace engine
