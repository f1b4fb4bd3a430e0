// Moves every playing particle system on by the frame's scaled time (unscaled for systems that ask
// for it), after the game's own frame calls and before drawing. One per engine; particle systems
// join it while they are enabled on an active object.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/EngineSystem.h"

namespace engine {

class ParticleSystem;

class ParticleSystemRunner final : public EngineSystem {
public:
    // Just before drawing.
    int order() const override { return kRenderOrder - 10; }
    void OnFrameEnd() override;

    void Add(ParticleSystem* system);
    void Remove(ParticleSystem* system);
    std::size_t systemCount() const { return systems_.size(); }

private:
    // In the order they were switched on, so the random numbers they draw replay exactly.
    std::vector<ParticleSystem*> systems_;
};

}  // namespace engine
