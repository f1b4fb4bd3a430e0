// Building the particles' squares.
#include "backend/sdl_gl/GlParticleQuads.h"

#include <algorithm>
#include <cmath>

#include <glm/trigonometric.hpp>

#include "backend/sdl_gl/GlQuadBatch.h"
#include "engine/render/ParticleSystem.h"

namespace backend {
namespace {

// Turns live particles into camera-facing quads for the caller's batch. Append copies the
// particles out of the system, moves their centres into world space and builds four corners from
// the camera's axes. The fade scales only the alpha: of a lifetime of 4, 3 left gives 1.5, clamped
// to 1, while 1 left gives 0.5. A lifetime that is not above zero gives no fade, which avoids the
// division.
float FadeOf(const engine::Particle& particle) {
    if (!(particle.startLifetime > 0.0f)) return 1.0f;
    return std::clamp(particle.remainingLifetime / particle.startLifetime * 2.0f, 0.0f, 1.0f);
}

}  // namespace

void GlParticleQuads::Append(const engine::ParticleSystem& system, const glm::mat4& toWorld, const glm::vec3& right,
                             const glm::vec3& up, const glm::vec4& tint, GlQuadBatch& batch) {
    particles_.resize(static_cast<std::size_t>(system.particleCount()));
    // The loop trusts the returned count, not the vector's size.
    const int count = system.GetParticles(particles_.data(), static_cast<int>(particles_.size()));
    for (int i = 0; i < count; ++i) {
        const engine::Particle& particle = particles_[static_cast<std::size_t>(i)];
        const glm::vec3 centre = glm::vec3(toWorld * glm::vec4(particle.position, 1.0f));
        const float half = particle.startSize * 0.5f;
        const float angle = glm::radians(particle.rotation);
        // Both axes turn together and stay square: at 90 degrees across becomes up and upward
        // becomes minus right, each scaled to half the size.
        const glm::vec3 across = (right * std::cos(angle) + up * std::sin(angle)) * half;
        const glm::vec3 upward = (up * std::cos(angle) - right * std::sin(angle)) * half;
        const engine::Color& c = particle.startColor;
        const glm::vec4 color = tint * glm::vec4(c.r, c.g, c.b, c.a * FadeOf(particle));
        batch.AddQuad({centre - across - upward, {0.0f, 0.0f}, color}, {centre + across - upward, {1.0f, 0.0f}, color},
                      {centre + across + upward, {1.0f, 1.0f}, color}, {centre - across + upward, {0.0f, 1.0f}, color});
    }
}

}  // namespace backend
