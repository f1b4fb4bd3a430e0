// Where a navigation query met the mesh: the nearest point for SamplePosition, the blocking edge
// for Raycast.
#pragma once

#include "engine/math/Vector.h"

namespace engine {

struct NavMeshHit {
    // The point on the mesh, world units.
    Vector3 position{0.0f};
    // Raycast: the horizontal normal of the edge that stopped the ray; zero otherwise.
    Vector3 normal{0.0f};
    // From the query point to `position`, world units.
    float distance = 0.0f;
    // Raycast: the ray was stopped before its end.
    bool hit = false;
};

}  // namespace engine
