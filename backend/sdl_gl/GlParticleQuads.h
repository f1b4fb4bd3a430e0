// Particles as small squares that face the camera, turned by each particle's rotation, in the
// particle's colour tinted by the material's and fading out over the second half of its life.
#pragma once

#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/render/Particle.h"

namespace engine {
class ParticleSystem;
}

namespace backend {

class GlQuadBatch;

class GlParticleQuads {
public:
    // Adds the system's live particles to the batch; their positions are in `toWorld`'s space.
    // right and up are the camera's axes in the world.
    void Append(const engine::ParticleSystem& system, const glm::mat4& toWorld, const glm::vec3& right,
                const glm::vec3& up, const glm::vec4& tint, GlQuadBatch& batch);

private:
    std::vector<engine::Particle> particles_;  // reused from system to system
};

}  // namespace backend
