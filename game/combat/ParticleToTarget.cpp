// Pulling particles onto their target over their lifetime.
#include "game/combat/ParticleToTarget.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Particle.h"
#include "engine/render/ParticleSystem.h"
#include "game/session/UpdateManager.h"

using UpdateManagerLibrary::MakeCallback;
using UpdateManagerLibrary::UpdateManager;

// Draws live particles towards a target by rewriting their positions each frame. Awake finds and
// starts the particle system, or disables the component without one; EventUpdate then copies the
// particles into the buffer shared by the instances, moves them and writes them back. Nothing in
// the buffer is kept between calls.
engine::Particle* ParticleToTarget::SharedBuffer() {
    static const std::unique_ptr<engine::Particle[]> buffer = std::make_unique<engine::Particle[]>(kBufferSize);
    return buffer.get();
}

void ParticleToTarget::Awake() {
    // Makes the buffer now, so the first update need not allocate it.
    SharedBuffer();
    if (!system) system = GetComponent<engine::ParticleSystem>();
    if (!system) {
        engine::Log::Warning("ParticleToTarget on '" + gameObject().name() +
                             "': no particle system to steer; the component switches itself off.");
        SetEnabled(false);
        return;
    }
    system->Play();
}

void ParticleToTarget::OnEnable() {
    UpdateManager::SubscribeToUpdate(MakeCallback<&ParticleToTarget::EventUpdate>(this));
}

void ParticleToTarget::OnDisable() {
    UpdateManager::UnsubscribeFromUpdate(MakeCallback<&ParticleToTarget::EventUpdate>(this));
}

void ParticleToTarget::EventUpdate() {
    if (!system || !Target) return;
    engine::Particle* particles = SharedBuffer();
    count = system->GetParticles(particles, kBufferSize);
    const engine::Transform& space = system->transform();
    const engine::Vector3 t = Target->position();
    for (int i = 0; i < count; ++i) {
        engine::Particle& particle = particles[i];
        const engine::Vector3 p = space.TransformPoint(particle.position);
        const float r = particle.startLifetime > 0.0f ? particle.remainingLifetime / particle.startLifetime : 0.0f;
        // r is the share of life left: a particle 8 units away with a quarter left is placed 2
        // units away. At zero it sits on the target, as does one without a start lifetime. The mix
        // is done in world space, where the target's position is given, then converted back.
        particle.position = space.InverseTransformPoint(t - (t - p) * r);
    }
    system->SetParticles(particles, count);
}
