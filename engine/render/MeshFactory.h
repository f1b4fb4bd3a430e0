// Builders of the basic shapes content is made of when it has no modelled mesh: boxes for pads and
// walls, cylinders and spheres for turrets and projectiles, capsules for zombies, the ground plane.
// Sizes and segment counts default to the usual engine primitives; every mesh comes with normals,
// texture coordinates (0 to 1) and bounds.
#pragma once

#include <memory>
#include <string_view>

#include "engine/math/Vector.h"
#include "engine/render/Mesh.h"

namespace engine {

enum class PrimitiveType { Sphere, Capsule, Cylinder, Cube, Plane, Quad };

class MeshFactory {
public:
    // Segment counts are clamped to [kMinSegments, kMaxSegments], with a warning.
    static constexpr int kMinSegments = 3;
    static constexpr int kMaxSegments = 256;

    // Box of the given full size (world units), centred on the origin; 24 vertices, 12 triangles.
    static std::shared_ptr<Mesh> CreateBox(const Vector3& size = vec3::one);
    // UV sphere about the origin [Limits: radius > 0; longitude >= 3, latitude >= 3 segments].
    static std::shared_ptr<Mesh> CreateSphere(float radius = 0.5f, int longitudeSegments = 24, int latitudeSegments = 16);
    // Upright cylinder, centred, with caps [Limits: height > 0, radius > 0, segments >= 3].
    static std::shared_ptr<Mesh> CreateCylinder(float height = 2.0f, float radius = 0.5f, int segments = 20);
    // Upright capsule: total height includes both hemispheres [Limits: height >= 2 * radius,
    // radius > 0]; capRings rings of latitude per hemisphere.
    static std::shared_ptr<Mesh> CreateCapsule(float height = 2.0f, float radius = 0.5f, int longitudeSegments = 24,
                                               int capRings = 8);
    // Flat grid on XZ, centred, facing +Y [Limits: width, length > 0; segments 1..256 each way].
    static std::shared_ptr<Mesh> CreatePlane(float width = 10.0f, float length = 10.0f, int segmentsX = 10,
                                             int segmentsZ = 10);
    // Single square on XY facing -Z (towards a camera looking along +Z).
    static std::shared_ptr<Mesh> CreateQuad(float width = 1.0f, float height = 1.0f);

    // The primitive with its default size.
    static std::shared_ptr<Mesh> Create(PrimitiveType type);
    // "Sphere", "Capsule", "Cylinder", "Cube", "Plane" or "Quad".
    static std::string_view NameOf(PrimitiveType type);
};

}  // namespace engine
