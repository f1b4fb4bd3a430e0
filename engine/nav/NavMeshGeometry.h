// The walkable surface of a map handed to the navigation mesh builder: a list of world-space
// triangles (the roads). Either winding is accepted; a triangle is walkable where its slope is
// within the build settings' maxSlope.
#pragma once

#include <vector>

#include "engine/math/Vector.h"

namespace engine {

class NavMeshGeometry {
public:
    // One triangle, world units.
    void AddTriangle(const Vector3& a, const Vector3& b, const Vector3& c);
    // Two triangles: a-b-c and a-c-d, corners given in order around the quad.
    void AddQuad(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d);
    // A flat rectangle at height `center.y`, `sizeX` by `sizeZ` world units, turned `yawDegrees`
    // about the vertical through its centre (0: edges along X and Z).
    void AddRectangle(const Vector3& center, float sizeX, float sizeZ, float yawDegrees = 0.0f);
    void Clear() { corners_.clear(); }

    int triangleCount() const { return static_cast<int>(corners_.size() / 3); }
    // Three corners per triangle, in the order they were added.
    const std::vector<Vector3>& corners() const { return corners_; }

private:
    std::vector<Vector3> corners_;
};

}  // namespace engine
