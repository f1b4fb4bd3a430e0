// The light of the 3D scene: a sun shining down at an angle, and a soft ambient light that is the
// sky's colour on surfaces facing up and the ground's on surfaces facing down.
#pragma once

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

namespace backend {

struct GlSceneLight {
    // From a lit point towards the sun: high up, a little to the left and behind the usual camera,
    // so shadows fall away from the player and to the right.
    static glm::vec3 TowardsSun() { return glm::normalize(glm::vec3(-0.40f, 0.80f, -0.45f)); }
    static constexpr glm::vec3 kSunColor{0.72f, 0.69f, 0.62f};
    static constexpr glm::vec3 kSkyAmbient{0.40f, 0.43f, 0.50f};
    static constexpr glm::vec3 kGroundAmbient{0.24f, 0.22f, 0.20f};
};

}  // namespace backend
