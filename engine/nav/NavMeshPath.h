// A path over the navigation mesh: its corners from start to end and whether it reaches the
// point asked for.
#pragma once

#include <vector>

#include "engine/math/Vector.h"

namespace engine {

enum class NavMeshPathStatus {
    Complete,  // ends at the requested point
    Partial,   // the point cannot be reached; ends at the nearest reachable place
    Invalid,   // no path: start or end is off the mesh, or no mesh is built
};

struct NavMeshPath {
    NavMeshPathStatus status = NavMeshPathStatus::Invalid;
    // Start, every turn, end; world units. Empty when invalid.
    std::vector<Vector3> corners;

    // Length along the corners, world units.
    float Length() const {
        float length = 0.0f;
        for (std::size_t i = 1; i < corners.size(); ++i) length += glm::distance(corners[i - 1], corners[i]);
        return length;
    }
};

}  // namespace engine
