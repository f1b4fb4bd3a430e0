// One live particle, as ParticleSystem::GetParticles hands it out and SetParticles takes it back
// (the XP sparks are pulled to the HUD counter this way). Positions and velocities are in the
// system's simulation space: its own space when simulating locally, the world otherwise.
#pragma once

#include "engine/math/Vector.h"
#include "engine/render/Color.h"

namespace engine {

struct Particle {
    Vector3 position{0.0f};
    // World units per second, in the same space as the position.
    Vector3 velocity{0.0f};
    // Degrees about the axis towards the camera.
    float rotation = 0.0f;
    // World units across.
    float startSize = 1.0f;
    Color startColor = Color::white;
    // Seconds left; the particle dies once this reaches 0.
    float remainingLifetime = 0.0f;
    // Seconds it was given at birth.
    float startLifetime = 0.0f;
};

}  // namespace engine
