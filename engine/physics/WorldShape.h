// A collider's shape as it stands in the world this step: a sphere, a capsule or a turned box,
// with the exact tests behind overlap queries, trigger contacts and taps on world objects.
#pragma once

#include <cstdint>

#include <glm/mat3x3.hpp>

#include "engine/math/Ray.h"
#include "engine/math/Vector.h"
#include "engine/physics/Bounds.h"

namespace engine {

enum class ShapeKind : std::uint8_t { Sphere, Capsule, Box };

struct WorldShape {
    ShapeKind kind = ShapeKind::Sphere;
    // Sphere and box: the centre. Capsule: the middle of the segment between its cap centres.
    Vector3 center{0.0f};
    // Sphere and capsule radius, world units, >= 0.
    float radius = 0.0f;
    // Capsule: unit direction of its segment, and half the distance between its cap centres (>= 0).
    Vector3 axis{0.0f, 1.0f, 0.0f};
    float halfLength = 0.0f;
    // Box: its local X, Y and Z directions in the world (unit columns), and its half sizes (>= 0).
    glm::mat3 basis{1.0f};
    Vector3 halfExtents{0.0f};

    static WorldShape Sphere(const Vector3& center, float radius);
    static WorldShape Capsule(const Vector3& center, const Vector3& unitAxis, float halfLength, float radius);
    static WorldShape Box(const Vector3& center, const glm::mat3& unitBasis, const Vector3& halfExtents);

    // The axis-aligned box around the shape.
    Bounds bounds() const;

    // Distance from a point to the shape's surface, 0 for a point inside (world units).
    float DistanceTo(const Vector3& point) const;
    // Whether the shape touches the sphere of `radius` (world units, >= 0) around `centre`.
    bool OverlapsSphere(const Vector3& centre, float sphereRadius) const {
        if (kind != ShapeKind::Sphere) return OverlapsSphereOther(centre, sphereRadius);
        const Vector3 offset = centre - center;
        const float reach = radius + sphereRadius;
        return offset.x * offset.x + offset.y * offset.y + offset.z * offset.z <= reach * reach;
    }
    // Whether two shapes touch (touching surfaces count).
    bool Overlaps(const WorldShape& other) const;

    // Where the ray enters the shape within maxDistance: its distance along the ray and the surface
    // normal there. A ray that starts inside the shape does not hit it; nor does one that only
    // grazes a shape without a surface (a sphere or capsule of radius 0).
    bool Raycast(const Ray& ray, float maxDistance, float& distance, Vector3& normal) const;

private:
    bool OverlapsSphereOther(const Vector3& centre, float sphereRadius) const;
};

}  // namespace engine
