// Collecting the road triangles of a map.
#include "engine/nav/NavMeshGeometry.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {

void NavMeshGeometry::AddTriangle(const Vector3& a, const Vector3& b, const Vector3& c) {
    corners_.push_back(a);
    corners_.push_back(b);
    corners_.push_back(c);
}

void NavMeshGeometry::AddQuad(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d) {
    AddTriangle(a, b, c);
    AddTriangle(a, c, d);
}

void NavMeshGeometry::AddRectangle(const Vector3& center, float sizeX, float sizeZ, float yawDegrees) {
    const float yaw = yawDegrees * Mathf::Deg2Rad;
    // The rectangle's own X and Z axes after turning about the vertical (+Z towards +X).
    const Vector3 axisX(std::cos(yaw), 0.0f, -std::sin(yaw));
    const Vector3 axisZ(std::sin(yaw), 0.0f, std::cos(yaw));
    const Vector3 hx = axisX * (sizeX * 0.5f);
    const Vector3 hz = axisZ * (sizeZ * 0.5f);
    AddQuad(center - hx - hz, center - hx + hz, center + hx + hz, center + hx - hz);
}

}  // namespace engine
