// The primitive shapes, built vertex by vertex.
#include "engine/render/MeshFactory.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/math/Mathf.h"

namespace engine {

namespace {

// The pieces of a mesh being built, handed to the mesh at the end.
struct MeshBuilder {
    // Add appends to positions, normals and uvs together, so entry i of each describes vertex i.
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    std::vector<Vector2> uvs;
    std::vector<std::uint32_t> indices;

    // Returns the new vertex's index, for use in Triangle.
    std::uint32_t Add(const Vector3& p, const Vector3& n, const Vector2& uv) {
        positions.push_back(p);
        normals.push_back(n);
        uvs.push_back(uv);
        return static_cast<std::uint32_t>(positions.size() - 1);
    }
    void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) { indices.insert(indices.end(), {a, b, c}); }

    // Positions go in first because the mesh checks normals, texture coordinates and indices
    // against its vertex count; in another order they would be refused. The lists are moved out,
    // so a builder serves for one mesh.
    std::shared_ptr<Mesh> Finish(std::string name) {
        auto mesh = std::make_shared<Mesh>(std::move(name));
        mesh->SetVertices(std::move(positions));
        mesh->SetNormals(std::move(normals));
        mesh->SetUVs(std::move(uvs));
        mesh->SetTriangles(std::move(indices));
        return mesh;
    }
};

// Too small a count would leave no solid shape: with a minimum of 3, a request for 2 gives 3, and
// 1000 gives 256.
int CheckedSegments(int segments, int minimum, const char* what) {
    const int clamped = std::clamp(segments, minimum, MeshFactory::kMaxSegments);
    if (clamped != segments)
        Log::Warning(std::string("Primitive ") + what + " segments " + std::to_string(segments) + " clamped to " +
                     std::to_string(clamped) + ".");
    return clamped;
}

float CheckedLength(float value, float fallback, const char* what) {
    // NaN fails the first comparison and infinity the second test, so both take the fallback, as
    // do zero and negative sizes.
    if (value > 0.0f && std::isfinite(value)) return value;
    Log::Warning(std::string("Primitive ") + what + " " + std::to_string(value) + " is not a positive size; using " +
                 std::to_string(fallback) + ".");
    return fallback;
}

// One ring of latitude: polar angle theta from +Y, ring centre height y, on a sphere of radius r.
void AddRing(MeshBuilder& b, int segments, float theta, float y, float radius, float v) {
    // The ring has segments + 1 vertices: the last lies where the first does but has u = 1 instead
    // of 0. Without it the final segment would run the texture backwards from near 1 to 0.
    for (int j = 0; j <= segments; ++j) {
        const float phi = 2.0f * Mathf::PI * static_cast<float>(j) / static_cast<float>(segments);
        const Vector3 normal{std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi)};
        // y is the height of the sphere's centre, since normal.y * radius is added to it. At theta
        // 0 all vertices of the ring meet at the pole, y + radius.
        const Vector3 position{normal.x * radius, y + normal.y * radius, normal.z * radius};
        b.Add(position, normal, {static_cast<float>(j) / static_cast<float>(segments), v});
    }
}

// Joins consecutive rings (each segments + 1 vertices, top to bottom) into outward-facing
// triangles, leaving out the degenerate ones at a pole.
void JoinRings(MeshBuilder& b, std::uint32_t first, int rings, int segments, bool topIsPole, bool bottomIsPole) {
    const auto width = static_cast<std::uint32_t>(segments + 1);
    for (int i = 0; i + 1 < rings; ++i) {
        for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(segments); ++j) {
            // The corners of one quad: a and bb on the upper ring, d and c below them. With 4
            // segments a ring has 5 vertices, so the first quad is a = 0, bb = 1, c = 6, d = 5.
            const std::uint32_t a = first + static_cast<std::uint32_t>(i) * width + j;
            const std::uint32_t bb = a + 1;
            const std::uint32_t c = a + width + 1;
            const std::uint32_t d = a + width;
            // At a top pole a and bb coincide, and at a bottom pole c and d do, so one triangle of
            // each quad there has no area. With 17 rings the last strip is i = 15, where i + 2
            // equals rings.
            if (!(topIsPole && i == 0)) b.Triangle(a, bb, c);
            if (!(bottomIsPole && i + 2 == rings)) b.Triangle(a, c, d);
        }
    }
}

}  // namespace

std::shared_ptr<Mesh> MeshFactory::CreateBox(const Vector3& size) {
    // The absolute value stops a negative size from mirroring the box and turning its faces inside
    // out.
    const Vector3 half = glm::abs(size) * 0.5f;
    MeshBuilder b;
    // Each face: its normal and the direction that is "up" on it; right = cross(normal, up), so
    // the corners below run clockwise seen from outside.
    const Vector3 faces[6][2] = {{vec3::back, vec3::up},   {vec3::forward, vec3::up}, {vec3::left, vec3::up},
                                 {vec3::right, vec3::up},  {vec3::up, vec3::forward}, {vec3::down, vec3::back}};
    for (const auto& face : faces) {
        const Vector3 n = face[0];
        const Vector3 up = face[1];
        // For the back face, cross((0,0,-1), (0,1,0)) gives (1,0,0), so right is +X.
        const Vector3 right = glm::cross(n, up);
        // Faces share no vertices, since each needs its own normal at the corners; first marks
        // where this face's four begin.
        const std::uint32_t first = static_cast<std::uint32_t>(b.positions.size());
        const Vector2 corners[4] = {{-0.5f, -0.5f}, {-0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, -0.5f}};
        for (const Vector2& c : corners) {
            // The bracket is a corner of a unit cube; doubling it gives -1 or 1 on each axis,
            // which half then scales. For size (2, 4, 6) the first back corner is (-1, -2, -3).
            const Vector3 p = (n * 0.5f + right * c.x + up * c.y) * 2.0f * half;
            b.Add(p, n, {c.x + 0.5f, c.y + 0.5f});
        }
        b.Triangle(first, first + 1, first + 2);
        b.Triangle(first, first + 2, first + 3);
    }
    return b.Finish("Cube");
}

std::shared_ptr<Mesh> MeshFactory::CreateSphere(float radius, int longitudeSegments, int latitudeSegments) {
    radius = CheckedLength(radius, 0.5f, "sphere radius");
    const int around = CheckedSegments(longitudeSegments, kMinSegments, "sphere longitude");
    const int rings = CheckedSegments(latitudeSegments, kMinSegments, "sphere latitude");
    MeshBuilder b;
    // A sphere of n latitude bands needs n + 1 rings, counting both poles. The default 16 bands
    // and 24 segments give 17 rings of 25 vertices, with v falling from 1 at the top to 0 at the
    // bottom.
    for (int i = 0; i <= rings; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(rings);
        AddRing(b, around, t * Mathf::PI, 0.0f, radius, 1.0f - t);
    }
    JoinRings(b, 0, rings + 1, around, true, true);
    return b.Finish("Sphere");
}

std::shared_ptr<Mesh> MeshFactory::CreateCylinder(float height, float radius, int segments) {
    height = CheckedLength(height, 2.0f, "cylinder height");
    radius = CheckedLength(radius, 0.5f, "cylinder radius");
    segments = CheckedSegments(segments, kMinSegments, "cylinder");
    const float top = height * 0.5f;
    MeshBuilder b;
    // The side: a ring at the top and one at the bottom, facing outwards.
    for (const float y : {top, -top}) {
        // Runs to segments inclusive for the texture seam, which also gives the ring the width
        // JoinRings expects.
        for (int j = 0; j <= segments; ++j) {
            const float phi = 2.0f * Mathf::PI * static_cast<float>(j) / static_cast<float>(segments);
            const Vector3 n{std::cos(phi), 0.0f, std::sin(phi)};
            b.Add({n.x * radius, y, n.z * radius}, n, {static_cast<float>(j) / static_cast<float>(segments), y > 0 ? 1.0f : 0.0f});
        }
    }
    // The side rings hold the first vertices, top ring first as JoinRings needs. Neither ring is a
    // pole, so both triangles of each quad are kept.
    JoinRings(b, 0, 2, segments, false, false);
    // The caps: a centre and a ring each.
    for (const float y : {top, -top}) {
        const Vector3 n = y > 0 ? vec3::up : vec3::down;
        // The caps get their own rim vertices because their normals point up or down while the
        // side's point outwards; sharing them would round off the edge's shading.
        const std::uint32_t centre = b.Add({0.0f, y, 0.0f}, n, {0.5f, 0.5f});
        for (int j = 0; j < segments; ++j) {
            const float phi = 2.0f * Mathf::PI * static_cast<float>(j) / static_cast<float>(segments);
            b.Add({std::cos(phi) * radius, y, std::sin(phi) * radius}, n,
                  {0.5f + 0.5f * std::cos(phi), 0.5f + 0.5f * std::sin(phi)});
        }
        for (int j = 0; j < segments; ++j) {
            const std::uint32_t here = centre + 1 + static_cast<std::uint32_t>(j);
            // The cap ring has no duplicate vertex, so the last segment wraps round: with 20
            // segments, j = 19 joins back to centre + 1.
            const std::uint32_t next = centre + 1 + static_cast<std::uint32_t>((j + 1) % segments);
            // The ring runs from +X towards +Z, so the order is swapped between the caps to make
            // the top face +Y and the bottom -Y.
            if (y > 0) {
                b.Triangle(centre, next, here);
            } else {
                b.Triangle(centre, here, next);
            }
        }
    }
    return b.Finish("Cylinder");
}

std::shared_ptr<Mesh> MeshFactory::CreateCapsule(float height, float radius, int longitudeSegments, int capRings) {
    radius = CheckedLength(radius, 0.5f, "capsule radius");
    height = CheckedLength(height, 2.0f, "capsule height");
    // Both sizes have been checked by now, so the comparison is between positive, finite numbers.
    // Raising the height to the diameter leaves a sphere: radius 0.5 with height 0.6 becomes
    // height 1.
    if (height < 2.0f * radius) {
        Log::Warning("Primitive capsule height " + std::to_string(height) + " is below its diameter; made it " +
                     std::to_string(2.0f * radius) + ".");
        height = 2.0f * radius;
    }
    const int around = CheckedSegments(longitudeSegments, kMinSegments, "capsule longitude");
    const int rings = CheckedSegments(capRings, 1, "capsule cap");
    // Distance from the origin to each hemisphere's centre: 0.5 for the default height 2 and
    // radius 0.5, and 0 when the shape is a sphere.
    const float halfCylinder = height * 0.5f - radius;
    MeshBuilder b;
    // Top hemisphere from the pole to the equator, then the bottom one from its equator down.
    for (int half = 0; half < 2; ++half) {
        const float centreY = half == 0 ? halfCylinder : -halfCylinder;
        // Each half writes its own equator ring, at +halfCylinder and -halfCylinder; the strip
        // between these two is the straight wall.
        for (int i = 0; i <= rings; ++i) {
            // Half 0 covers 0 to PI/2 and half 1 covers PI/2 to PI. With 8 rings, half 1 at i = 4
            // gives 1.5 * PI/2, or 135 degrees from the top.
            const float theta = (static_cast<float>(half) + static_cast<float>(i) / static_cast<float>(rings)) * Mathf::PI * 0.5f;
            const float y = centreY + std::cos(theta) * radius;
            // v follows height, not angle, so the texture is spread over the wall too. By default
            // the top has v = 1 and the upper equator, at y = 0.5, has 0.75.
            AddRing(b, around, theta, centreY, radius, y / height + 0.5f);
        }
    }
    // Both halves are joined as one run of rings, 18 by default, with poles only at the very first
    // and last.
    JoinRings(b, 0, 2 * (rings + 1), around, true, true);
    return b.Finish("Capsule");
}

std::shared_ptr<Mesh> MeshFactory::CreatePlane(float width, float length, int segmentsX, int segmentsZ) {
    width = CheckedLength(width, 10.0f, "plane width");
    length = CheckedLength(length, 10.0f, "plane length");
    segmentsX = CheckedSegments(segmentsX, 1, "plane");
    segmentsZ = CheckedSegments(segmentsZ, 1, "plane");
    MeshBuilder b;
    for (int i = 0; i <= segmentsX; ++i) {
        for (int k = 0; k <= segmentsZ; ++k) {
            const float u = static_cast<float>(i) / static_cast<float>(segmentsX);
            const float v = static_cast<float>(k) / static_cast<float>(segmentsZ);
            b.Add({(u - 0.5f) * width, 0.0f, (v - 0.5f) * length}, vec3::up, {u, v});
        }
    }
    // Vertices were added with Z running fastest, so adding column to an index moves one step
    // along +X and adding 1 moves one step along +Z.
    const auto column = static_cast<std::uint32_t>(segmentsZ + 1);
    for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(segmentsX); ++i) {
        for (std::uint32_t k = 0; k < static_cast<std::uint32_t>(segmentsZ); ++k) {
            const std::uint32_t a = i * column + k;
            // With 10 segments along Z, the first cell gives (0, 1, 12) and (0, 12, 11). Going +Z
            // before +X makes both face +Y.
            b.Triangle(a, a + 1, a + column + 1);
            b.Triangle(a, a + column + 1, a + column);
        }
    }
    return b.Finish("Plane");
}

std::shared_ptr<Mesh> MeshFactory::CreateQuad(float width, float height) {
    width = CheckedLength(width, 1.0f, "quad width");
    height = CheckedLength(height, 1.0f, "quad height");
    MeshBuilder b;
    const Vector2 corners[4] = {{-0.5f, -0.5f}, {-0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, -0.5f}};
    // Corners start at the lower left and go up first, so the two triangles face -Z, in line with
    // the normal.
    for (const Vector2& c : corners) b.Add({c.x * width, c.y * height, 0.0f}, vec3::back, {c.x + 0.5f, c.y + 0.5f});
    b.Triangle(0, 1, 2);
    b.Triangle(0, 2, 3);
    return b.Finish("Quad");
}

std::shared_ptr<Mesh> MeshFactory::Create(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Sphere: return CreateSphere();
        case PrimitiveType::Capsule: return CreateCapsule();
        case PrimitiveType::Cylinder: return CreateCylinder();
        case PrimitiveType::Cube: return CreateBox();
        case PrimitiveType::Plane: return CreatePlane();
        case PrimitiveType::Quad: return CreateQuad();
    }
    // The named types all return above, so only a number cast to the enum, such as 6, gets here;
    // the caller still receives a usable mesh.
    Log::Error("Unknown primitive type " + std::to_string(static_cast<int>(type)) + "; made a cube.");
    return CreateBox();
}

// The views point at string literals, so they stay valid for the whole run.
std::string_view MeshFactory::NameOf(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Sphere: return "Sphere";
        case PrimitiveType::Capsule: return "Capsule";
        case PrimitiveType::Cylinder: return "Cylinder";
        case PrimitiveType::Cube: return "Cube";
        case PrimitiveType::Plane: return "Plane";
        case PrimitiveType::Quad: return "Quad";
    }
    return "Unknown";
}

}  // namespace engine
