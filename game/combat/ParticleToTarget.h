// Pulls every live particle of a particle system onto a target over the particle's lifetime, so
// the sparks of the money and experience animations land on their HUD counter.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class ParticleSystem;
struct Particle;
}  // namespace engine

class ParticleToTarget : public engine::Component {
public:
    // Most particles moved per frame; the shared buffer holds this many.
    static constexpr int kBufferSize = 1000;

    engine::Ref<engine::Transform> Target;
    engine::Ref<engine::ParticleSystem> system;
    int count = 0;

    void EventUpdate();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // One buffer for every instance, made when the first one is created.
    static engine::Particle* SharedBuffer();
};
